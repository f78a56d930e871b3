// Reading a text file line by line as a text-mode stream does on Windows: a carriage return
// directly before a line feed belongs to the line end, not to the line.
#pragma once

#include <istream>
#include <string>

// The next line without its line end; false at the end of the stream. A last line without a
// line feed counts as a line.
bool readTextLine(std::istream& in, std::string& line);
