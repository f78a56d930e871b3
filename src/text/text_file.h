// Reading text files line by line as a text-mode stream does on Windows: a carriage return
// directly before a line feed belongs to the line end, not to the line.
//
// The readers of the unit's files stream them: readLinePieces hands each line over in pieces as
// the blocks of the file come in, and a reader keeps of a line only what it uses (LineCapture
// keeps the first bytes of a cleaned line and one bounded value of it), so that no file and no
// line is ever held whole, whatever its size. A stream that fails before its end (a read error)
// is told apart from its end: what was read then is not the whole file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "text/text_helpers.h"

// The next line without its line end; false at the end of the stream. A last line without a
// line feed counts as a line. (The line is held whole: for the unit's tests and tools.)
bool readTextLine(std::istream& in, std::string& line);
// The lines of the stream, each as readTextLine gives it, that begin with the prefix, in stream
// order. The stream is read in blocks of blockSize bytes (at least 1) and the other lines are
// skipped without being held, so a search costs little more than reading the bytes and needs no
// more memory than the lines it finds, whatever the length of the others.
std::vector<std::string> readLinesStartingWith(std::istream& in, const std::string& prefix,
                                               size_t blockSize = size_t{1} << 16);

// Opens a file for readLinePieces, in binary mode: the reader itself takes the CR of a CR LF pair
// for part of the line end, so that the lines are the same on every system and no byte (a
// Ctrl-Z, say) ends a file early. False when it does not open.
bool openTextFile(std::ifstream& file, const std::string& hostPath);

// Reads the stream in blocks of blockSize bytes and hands every line to the reader: onPiece(bytes,
// count) for each run of its bytes, in order, then onLineEnd(), which returns false to stop the
// reading there. The line end is never handed over: the LF, and a CR directly before it; a CR at
// the very end of the stream stays part of the last line. A last line without a LF counts as a
// line when it has a byte. The lines are cut exactly as readTextLine cuts them.
// Returns false when the stream failed before its end (a read error): the lines handed over are
// then not the whole file. Stopped by the reader, or at the end of the stream, it returns true.
template <typename OnPiece, typename OnLineEnd>
bool readLinePieces(std::istream& in, OnPiece&& onPiece, OnLineEnd&& onLineEnd,
                    size_t blockSize = size_t{1} << 16) {
    std::vector<char> buffer(blockSize > 0 ? blockSize : 1);
    bool started = false; // the line being read has a byte (a held CR included)
    bool heldCr = false; // the last byte so far was a CR, which a LF may still turn into a line end
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        const char* data = buffer.data();
        size_t pos = 0;
        while (pos < got) {
            const void* lineFeed = std::memchr(data + pos, '\n', got - pos);
            const size_t end = lineFeed != nullptr
                                   ? static_cast<size_t>(static_cast<const char*>(lineFeed) - data)
                                   : got;
            if (end > pos) {
                started = true;
                if (heldCr) {
                    onPiece("\r", size_t{1}); // not before a LF after all
                    heldCr = false;
                }
                // A CR at the end of the run is held: in the next block a LF may follow it.
                const bool endsInCr = data[end - 1] == '\r';
                if (end - pos > 1 || !endsInCr) {
                    onPiece(data + pos, end - pos - (endsInCr ? 1 : 0));
                }
                heldCr = endsInCr;
            }
            if (lineFeed == nullptr) {
                break; // the line goes on in the next block
            }
            heldCr = false; // the CR of a CR LF pair
            started = false;
            if (!onLineEnd()) {
                return true;
            }
            pos = end + 1;
        }
    }
    if (in.bad()) {
        return false;
    }
    if (heldCr) {
        onPiece("\r", size_t{1}); // at the very end of the stream a CR stays
    }
    if (started) {
        onLineEnd();
    }
    return true;
}

// What a streaming reader keeps of one line: the bytes cleanLine keeps, of which only the first
// headLimit, their count, and one value of the line, of which at most valueLimit bytes.
// The value is the text after the first `opening` byte, up to the next `closing` byte after it
// (then it is only there when both are), or to the end of the line when closing is '\0': with
// '=' it is textAfterEquals of the cleaned line, with '>' and '<' its xmlText. A value longer than
// valueLimit is cut, and valueLength still tells its whole length.
struct LineCapture {
    size_t headLimit = 0;
    char opening = '\0';
    char closing = '\0';
    size_t valueLimit = 0;

    std::string head;         // the first headLimit bytes kept
    uint64_t length = 0;      // the bytes kept, in all
    bool opened = false;      // the opening byte was met
    bool closed = false;      // the closing byte was met after it
    std::string value;        // the first valueLimit bytes of the value
    uint64_t valueLength = 0; // the bytes of the value, in all
};

// The capture emptied for the next line, its limits and value bytes kept.
void startLine(LineCapture& line);
// The bytes of the line as they come, raw: cleaned by cleanLine's rules as they are taken.
void captureCleaned(LineCapture& line, const char* bytes, size_t count);
// Bytes that are already the line's own (a line cleaned before, or one that is not cleaned).
void captureBytes(LineCapture& line, const char* bytes, size_t count);
// Whether the line has its value: the opening byte, and the closing one when there is one.
bool hasValue(const LineCapture& line);
// Whether the line has a value longer than valueLimit (only its first bytes are held then).
bool valueTooLong(const LineCapture& line);
// Whether the first bytes of the line, lower-cased (ASCII letters only), are the prefix, which is
// given in lower case and is at most headLimit long. A shorter line never matches.
bool headStartsWithLower(const LineCapture& line, const char* prefix);
