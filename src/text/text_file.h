// Reading text files line by line as a text-mode stream does on Windows: a carriage return
// directly before a line feed belongs to the line end, not to the line.
//
// The readers of the unit's files stream them: readLinePieces hands each line over in pieces as
// the blocks of the file come in, and a reader keeps of a line only what it uses (readCleanedLines
// hands it the first bytes of a cleaned line and one value of it, where they lie in the block or,
// of a long line, as far as a value may go), so that no file and no line is ever held whole,
// whatever its size. A stream that fails before its end (a read error)
// is told apart from its end: what was read then is not the whole file.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <utility>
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
// (the C library's own is a byte at a time on some systems). A word is read wherever it lies, so
// that a short line costs one word.
inline const char* findByte(const char* bytes, size_t count, char c) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    if (count != 0 && bytes[0] == c) {
        return bytes; // as between the lines of a run of blank lines: no word needed
    }
    const uint64_t pattern = ones * static_cast<unsigned char>(c);
    size_t i = 0;
    for (; count - i >= sizeof(uint64_t); i += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        // A byte of word ^ pattern is 0 where the word holds c; the lowest flag is the first such
        // byte (a flag can be wrong only above a true one).
        const uint64_t x = word ^ pattern;
        const uint64_t flags = (x - ones) & ~x & highs;
        if (flags != 0) {
            return bytes + i + static_cast<size_t>(std::countr_zero(flags)) / 8;
        }
    }
    for (; i < count; ++i) {
        if (bytes[i] == c) {
            return bytes + i;
        }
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

// Reads the stream as readLinePieces does and tells a short line from a long one: a line of up
// to half a block is handed whole to onWhole(line), as a view of the block where it lies; a longer
// one comes in pieces to onPiece(bytes, count), and then its end to onLongLineEnd(). onWhole and
// onLongLineEnd return false to stop the reading there. Returns false when the stream failed
// before its end.
template <typename OnWhole, typename OnPiece, typename OnLongLineEnd>
bool readShortOrLongLines(std::istream& in, OnWhole&& onWhole, OnPiece&& onPiece,
                          OnLongLineEnd&& onLongLineEnd, size_t blockSize = textBlockSize) {
    // readLinePieces hands a line shorter than half a block over in one piece, which stays where
    // it lies until the line's end; the first piece of a line in several is never that short.
    const size_t onePieceBelow = (blockSize > 0 ? blockSize : 1) / 2;
    std::string_view whole;
    bool inPieces = false;
    return readLinePieces(
        in,
        [&](const char* bytes, size_t count) {
            if (!inPieces && whole.data() == nullptr && count < onePieceBelow) {
                whole = std::string_view(bytes, count);
                return;
            }
            inPieces = true;
            onPiece(bytes, count);
        },
        [&] {
            if (!inPieces) {
                return onWhole(std::exchange(whole, std::string_view()));
            }
            inPieces = false;
            return onLongLineEnd();
        },
        blockSize);
}

// Reads the stream as readLinePieces does and hands each line to onLine(first) with its first
// maxLength bytes, or all of a shorter one; the rest of a longer line is skipped. A line of up to
// half a block is handed over where it lies in the block, a longer one gathered. onLine returns
// false to stop the reading there. Returns false when the stream failed before its end.
template <typename OnLine>
bool readLineStarts(std::istream& in, size_t maxLength, OnLine&& onLine,
                    size_t blockSize = textBlockSize) {
    std::string gathered;
    return readShortOrLongLines(
        in,
        [&](std::string_view line) {
            return onLine(line.substr(0, std::min(line.size(), maxLength)));
        },
        [&](const char* bytes, size_t count) {
            if (gathered.size() < maxLength) {
                gathered.append(bytes, std::min(count, maxLength - gathered.size()));
            }
        },
        [&] {
            const bool more = onLine(std::string_view(gathered));
            gathered.clear();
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
// Only a line that comes in pieces is gathered here. A line of one piece is looked at where it
// lies, and is copied, into `cleaned`, only when cleanLine drops bytes after its start.
struct LineCapture {
    size_t headLimit = 0;
    char opening = '\0';
    char closing = '\0';
    size_t valueLimit = 0;
    // The first bytes, in lower case, of the lines the reader looks at: any other line is nothing
    // to it and is passed over before more of it is looked at. Null: every line.
    const char* firstBytes = nullptr;

    std::string head;         // the first headLimit bytes kept
    uint64_t length = 0;      // the bytes kept, in all
    bool opened = false;      // the opening byte was met
    bool closed = false;      // the closing byte was met after it
    std::string value;        // the first valueLimit bytes of the value
    uint64_t valueLength = 0; // the bytes of the value, in all
    std::string cleaned;      // a line of one piece as cleanLine leaves it, when it is not as read
};

// One cleaned line as a reader is handed it: views of its first bytes and of its value, which
// stay valid while the reader looks at the line (they lie in the block read or in the capture).
struct CleanedLine {
    std::string_view head; // the first headLimit bytes
    uint64_t length = 0;   // the bytes of the cleaned line, in all
    bool hasValue = false; // the opening byte, and the closing one when there is one
    // Longer than valueLimit: only its first bytes may be in `value`, and a reader does not take
    // it.
    bool valueTooLong = false;
    std::string_view value; // the value, whole unless it is too long
};

// Reads the stream as readLinePieces does and hands each line that keeps a byte, cleaned by
// cleanLine's rules, to onLine(const CleanedLine&), which returns false to stop the reading there.
// A line that keeps no byte is nothing to a reader and is passed over, and so is one whose first
// byte is not among the capture's firstBytes. The capture gives the limits and holds what a line
// needs held. Returns false when the stream failed before its end.
template <typename OnLine>
bool readCleanedLines(std::istream& in, LineCapture& line, OnLine&& onLine,
                      size_t blockSize = textBlockSize);

// The capture emptied for the next line, its limits and value bytes kept.
void startLine(LineCapture& line);
// The bytes of the line as they come, raw: cleaned by cleanLine's rules as they are taken.
void captureCleaned(LineCapture& line, const char* bytes, size_t count);
// The line the capture gathered, as a reader is handed it.
CleanedLine capturedLine(const LineCapture& line);
// A line given whole, raw or cleaned before, as a reader is handed it: cleaned by cleanLine's
// rules, by the capture's limits. Its views lie in the bytes, or in the capture when cleanLine
// drops bytes after the line's start.
inline CleanedLine wholeLine(LineCapture& line, std::string_view bytes);

// ASCII "A" to "Z" in lower case; every other byte as it is.
inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the first bytes of the line, lower-cased, are the prefix, which is given in lower case
// and is at most headLimit long. A shorter line never matches.
inline bool headStartsWithLower(const CleanedLine& line, std::string_view prefix) {
    if (line.head.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(line.head[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The first byte of the line, lower-cased; '\0' for an empty line.
inline char firstLower(const CleanedLine& line) {
    return line.head.empty() ? '\0' : lowerAscii(line.head.front());
}

// Whether the reader looks at a line whose first kept byte is this one.
inline bool looksAtLine(const LineCapture& line, char first) {
    if (line.firstBytes == nullptr) {
        return true;
    }
    const char lower = lowerAscii(first);
    for (const char* c = line.firstBytes; *c != '\0'; ++c) {
        if (*c == lower) {
            return true;
        }
    }
    return false;
}

// Whether cleanLine drops one of the count bytes wherever it stands: a NUL or a byte from 0x80.
// A word at a time, the last word overlapping the one before, so that a short line costs a word
// or two.
inline bool dropsAnyByte(const char* bytes, size_t count) {
    // A byte of a word is 0 or from 0x80 where ((word - ones) | word) has its high bit: with every
    // byte from 1 to 0x7F there is no borrow and no high bit.
    if (count >= sizeof(uint64_t)) {
        constexpr uint64_t ones = 0x0101010101010101ull;
        constexpr uint64_t highs = 0x8080808080808080ull;
        uint64_t flags = 0;
        uint64_t word = 0;
        for (size_t i = 0; i + sizeof word < count; i += sizeof word) {
            std::memcpy(&word, bytes + i, sizeof word);
            flags |= (word - ones) | word;
        }
        std::memcpy(&word, bytes + count - sizeof word, sizeof word);
        flags |= (word - ones) | word;
        return (flags & highs) != 0;
    }
    if (count >= sizeof(uint32_t)) {
        constexpr uint32_t ones = 0x01010101u;
        constexpr uint32_t highs = 0x80808080u;
        uint32_t first = 0;
        uint32_t last = 0;
        std::memcpy(&first, bytes, sizeof first);
        std::memcpy(&last, bytes + count - sizeof last, sizeof last);
        return ((((first - ones) | first) | ((last - ones) | last)) & highs) != 0;
    }
    bool drops = false;
    for (size_t i = 0; i < count; ++i) {
        drops |= static_cast<signed char>(bytes[i]) <= 0;
    }
    return drops;
}

// The line of count bytes, all of which cleanLine keeps, by the capture's limits.
inline CleanedLine keptLine(const LineCapture& line, const char* bytes, size_t count) {
    CleanedLine cleaned;
    cleaned.head = std::string_view(bytes, std::min(count, line.headLimit));
    cleaned.length = count;
    if (line.opening == '\0') {
        return cleaned;
    }
    const char* const end = bytes + count;
    const char* const opening = findByte(bytes, count, line.opening);
    if (opening == nullptr) {
        return cleaned;
    }
    const char* const value = opening + 1;
    const char* valueEnd = end;
    if (line.closing != '\0') {
        valueEnd = findByte(value, static_cast<size_t>(end - value), line.closing);
        if (valueEnd == nullptr) {
            return cleaned;
        }
    }
    cleaned.hasValue = true;
    cleaned.value = std::string_view(value, static_cast<size_t>(valueEnd - value));
    cleaned.valueTooLong = cleaned.value.size() > line.valueLimit;
    return cleaned;
}

// The line of count bytes, starting with one that cleanLine keeps, cleaned into the capture.
CleanedLine cleanedIntoCapture(LineCapture& line, const char* bytes, size_t count);

inline CleanedLine wholeLine(LineCapture& line, std::string_view bytes) {
    size_t start = 0;
    while (start < bytes.size() && !keptByCleanLine(bytes[start], false)) {
        ++start;
    }
    const char* const kept = bytes.data() + start;
    const size_t count = bytes.size() - start;
    return dropsAnyByte(kept, count) ? cleanedIntoCapture(line, kept, count)
                                     : keptLine(line, kept, count);
}

template <typename OnLine>
bool readCleanedLines(std::istream& in, LineCapture& line, OnLine&& onLine, size_t blockSize) {
    return readShortOrLongLines(
        in,
        [&](std::string_view whole) {
            if (whole.empty()) {
                return true; // a blank line, the most common kind in a long file
            }
            // The bytes cleanLine drops before the first one it keeps; by that one the reader may
            // pass the line over before more of it is looked at.
            const char* first = whole.data();
            const char* const end = first + whole.size();
            while (first != end && !keptByCleanLine(*first, false)) {
                ++first;
            }
            if (first == end || !looksAtLine(line, *first)) {
                return true;
            }
            return onLine(wholeLine(line, std::string_view(first, end - first)));
        },
        [&](const char* bytes, size_t count) { captureCleaned(line, bytes, count); },
        [&] {
            const bool more = line.length == 0 ||
                              (!line.head.empty() && !looksAtLine(line, line.head.front())) ||
                              onLine(capturedLine(line));
            startLine(line);
            return more;
        },
        blockSize);
}
