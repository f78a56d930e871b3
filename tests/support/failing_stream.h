// A stream buffer whose reading fails after its first bytes, as a file's does on a read error:
// the stream reading from it sets its bad bit.
#pragma once

#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>

class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

protected:
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    std::string bytes_;
};
