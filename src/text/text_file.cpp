#include "text/text_file.h"

bool readTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    // Only a line that ended at a line feed had a CR LF pair; a CR at the very end of the file
    // stays, as the Windows text mode leaves it.
    if (!in.eof() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}
