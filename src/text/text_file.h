// Reading a text file line by line as a text-mode stream does on Windows: a carriage return
// directly before a line feed belongs to the line end, not to the line.
#pragma once

#include <istream>
#include <string>
#include <vector>

// The next line without its line end; false at the end of the stream. A last line without a
// line feed counts as a line.
bool readTextLine(std::istream& in, std::string& line);
// The lines of the stream, each as readTextLine gives it, that begin with the prefix, in stream
// order. The stream is read in blocks of blockSize bytes (at least 1) and the other lines are
// skipped without being held, so a search costs little more than reading the bytes and needs no
// more memory than the lines it finds, whatever the length of the others.
std::vector<std::string> readLinesStartingWith(std::istream& in, const std::string& prefix,
                                               size_t blockSize = size_t{1} << 16);
