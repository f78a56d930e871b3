#include "support/temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>

TempFolder::TempFolder() {
    std::random_device random;
    for (;;) {
        path = std::filesystem::temp_directory_path() /
               ("mcdu-test-" + std::to_string(random()) + std::to_string(random()));
        // create_directory returns false when the folder already exists, so a name clash draws a
        // new name instead of sharing a folder.
        if (std::filesystem::create_directory(path)) {
            break;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, error);
}

void TempFolder::write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string TempFolder::read(const std::string& relative) const {
    return fileBytes(path / relative);
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
