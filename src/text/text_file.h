// Reading text files line by line as a text-mode stream does on Windows: a carriage return
// directly before a line feed belongs to the line end, not to the line.
//
// The readers of the unit's files stream them: readLinePieces hands each line over in pieces as
// the blocks of the file come in, and a reader keeps of a line only what it uses (LineCapture
// keeps the first bytes of a cleaned line and one bounded value of it), so that no file and no
// line is ever held whole, whatever its size. A stream that fails before its end (a read error)
// is told apart from its end: what was read then is not the whole file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_helpers.h"

// The bytes a streaming reader reads at a time. The fuzz build reads small blocks
// (MCDU_TEXT_BLOCK_SIZE), so that short inputs already cross block edges and bring long lines in
// pieces.
#ifndef MCDU_TEXT_BLOCK_SIZE
#define MCDU_TEXT_BLOCK_SIZE 65536
#endif
constexpr size_t textBlockSize = MCDU_TEXT_BLOCK_SIZE;

// The next line without its line end; false at the end of the stream. A last line without a
// line feed counts as a line. (The line is held whole: for the unit's tests and tools.)
bool readTextLine(std::istream& in, std::string& line);
// The lines of the stream, each as readTextLine gives it, that begin with the prefix, in stream
// order. The stream is read in blocks of blockSize bytes (at least 1) and the other lines are
// skipped without being held, so a search costs little more than reading the bytes and needs no
// more memory than the lines it finds, whatever the length of the others.
std::vector<std::string> readLinesStartingWith(std::istream& in, const std::string& prefix,
                                               size_t blockSize = textBlockSize);

// Opens a file for readLinePieces, in binary mode: the reader itself takes the CR of a CR LF pair
// for part of the line end, so that the lines are the same on every system and no byte (a
// Ctrl-Z, say) ends a file early. False when it does not open, and for a folder, which is no
// file to read on any system (some open one as a stream whose reading then fails).
bool openTextFile(std::ifstream& file, const std::string& hostPath);

// The first byte c among the count bytes, or null: the search of the readers, a word at a time
// (the C library's own is a byte at a time on some systems).
inline const char* findByte(const char* bytes, size_t count, char c) {
    const char* end = bytes + count;
    while (bytes < end && (reinterpret_cast<uintptr_t>(bytes) & (sizeof(uint64_t) - 1)) != 0) {
        if (*bytes == c) {
            return bytes;
        }
        ++bytes;
    }
    // A word holds c where some byte of word ^ pattern is 0.
    const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
    while (end - bytes >= static_cast<ptrdiff_t>(sizeof(uint64_t))) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        const uint64_t x = word ^ pattern;
        if (((x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull) != 0) {
            break;
        }
        bytes += sizeof word;
    }
    while (bytes < end) {
        if (*bytes == c) {
            return bytes;
        }
        ++bytes;
    }
    return nullptr;
}

// Reads the stream in blocks of blockSize bytes and hands every line to the reader: onPiece(bytes,
// count) for each run of its bytes, in order, then onLineEnd(), which returns false to stop the
// reading there. A line of up to half a block comes in one piece, which stays where it lies until
// onLineEnd returns; a longer one comes in pieces as the blocks do. The line end is never handed
// over: the LF, and a CR directly before it; a CR at the very end of the stream stays part of the
// last line. A last line without a LF counts as a line when it has a byte. The lines are cut
// exactly as readTextLine cuts them.
// Returns false when the stream failed before its end (a read error): the lines handed over are
// then not the whole file. Stopped by the reader, or at the end of the stream, it returns true.
template <typename OnPiece, typename OnLineEnd>
bool readLinePieces(std::istream& in, OnPiece&& onPiece, OnLineEnd&& onLineEnd,
                    size_t blockSize = textBlockSize) {
    std::vector<char> buffer(blockSize > 0 ? blockSize : 1);
    char* const data = buffer.data();
    const size_t carryLimit = buffer.size() / 2;
    size_t filled = 0;       // bytes in the buffer
    size_t lineStart = 0;    // the first byte of the line not yet handed over
    bool handedOver = false; // part of the line was handed over already (a long line)
    bool heldCr = false;     // that part ended in a CR, which a LF may still make a line end
    // The bytes from lineStart to end, of a line that goes on: a CR at their end is held.
    const auto handOverPart = [&](size_t end) {
        if (end == lineStart) {
            return;
        }
        if (heldCr) {
            onPiece("\r", size_t{1}); // not before a LF after all
        }
        heldCr = data[end - 1] == '\r';
        if (end - lineStart > (heldCr ? 1 : 0)) {
            onPiece(data + lineStart, end - lineStart - (heldCr ? 1 : 0));
        }
        handedOver = true;
    };
    for (;;) {
        // The line read so far is kept at the front when it is short, else handed over.
        if (filled - lineStart > carryLimit) {
            handOverPart(filled);
            lineStart = filled;
        }
        std::memmove(data, data + lineStart, filled - lineStart);
        filled -= lineStart;
        lineStart = 0;
        in.read(data + filled, static_cast<std::streamsize>(buffer.size() - filled));
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        size_t pos = filled; // the bytes before it hold no LF
        filled += got;
        while (const char* lineFeed = findByte(data + pos, filled - pos, '\n')) {
            const size_t end = static_cast<size_t>(lineFeed - data);
            // The CR of a CR LF pair is part of the line end: in these bytes, or held.
            if (end > lineStart) {
                const bool endsInCr = data[end - 1] == '\r';
                if (heldCr) {
                    onPiece("\r", size_t{1});
                }
                if (end - lineStart > (endsInCr ? 1 : 0)) {
                    onPiece(data + lineStart, end - lineStart - (endsInCr ? 1 : 0));
                }
            }
            heldCr = false;
            handedOver = false;
            lineStart = end + 1;
            pos = lineStart;
            if (!onLineEnd()) {
                return true;
            }
        }
    }
    if (in.bad()) {
        return false;
    }
    // The last line, without a LF: a CR at its end stays.
    const bool lastLine = filled > lineStart || handedOver;
    if (heldCr) {
        onPiece("\r", size_t{1});
    }
    if (filled > lineStart) {
        onPiece(data + lineStart, filled - lineStart);
    }
    if (lastLine) {
        onLineEnd();
    }
    return true;
}

// Reads the stream as readLinePieces does and hands each line to onLine(first) with its first
// maxLength bytes, or all of a shorter one; the rest of a longer line is skipped. A line of up to
// half a block is handed over where it lies in the block, a longer one gathered. onLine returns
// false to stop the reading there. Returns false when the stream failed before its end.
template <typename OnLine>
bool readLineStarts(std::istream& in, size_t maxLength, OnLine&& onLine,
                    size_t blockSize = textBlockSize) {
    // readLinePieces hands a line shorter than half a block over in one piece; the first piece of
    // a line in several is never that short.
    const size_t onePieceBelow = (blockSize > 0 ? blockSize : 1) / 2;
    std::string_view whole;
    std::string gathered;
    bool gathering = false;
    return readLinePieces(
        in,
        [&](const char* bytes, size_t count) {
            if (!gathering && whole.data() == nullptr && count < onePieceBelow) {
                whole = std::string_view(bytes, count);
                return;
            }
            gathering = true;
            if (gathered.size() < maxLength) {
                gathered.append(bytes, std::min(count, maxLength - gathered.size()));
            }
        },
        [&] {
            const bool more =
                onLine(gathering ? std::string_view(gathered)
                                 : whole.substr(0, std::min(whole.size(), maxLength)));
            whole = {};
            gathered.clear();
            gathering = false;
            return more;
        },
        blockSize);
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

// Reads the stream as readLinePieces does and hands each line that keeps a byte, cleaned by
// cleanLine's rules into the capture, to onLine(line), which returns false to stop the reading
// there; the capture is then emptied for the next line. A line that keeps no byte is nothing to
// a reader and is passed over. Returns false when the stream failed before its end.
template <typename OnLine>
bool readCleanedLines(std::istream& in, LineCapture& line, OnLine&& onLine);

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

template <typename OnLine>
bool readCleanedLines(std::istream& in, LineCapture& line, OnLine&& onLine) {
    return readLinePieces(
        in, [&](const char* bytes, size_t count) { captureCleaned(line, bytes, count); },
        [&] {
            if (line.length == 0) {
                return true;
            }
            const bool more = onLine(static_cast<const LineCapture&>(line));
            startLine(line);
            return more;
        });
}
