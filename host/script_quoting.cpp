#include "script_quoting.h"

#include "text_util.h"

namespace {

size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    return at;
}

// The position of the quote that closes the double-quoted text opened at open, past the escapes
// \" and \\; npos when there is none.
size_t closingQuote(const std::string& text, size_t open) {
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return std::string::npos;
}

// The text between the quotes at open and close, its escapes taken.
std::string unquoted(const std::string& text, size_t open, size_t close) {
    std::string result;
    for (size_t i = open + 1; i < close; ++i) {
        if (text[i] == '\\' && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            ++i;
        }
        result += text[i];
    }
    return result;
}

} // namespace

std::string quotedScriptText(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

bool onlyBlanksFrom(const std::string& text, size_t at) {
    return skipBlanks(text, at) == text.size();
}

bool readScriptText(const std::string& arguments, size_t& at, BareExtent extent, ScriptText& text,
                    std::string& error) {
    const size_t begin = skipBlanks(arguments, at);
    text = ScriptText{};
    if (begin < arguments.size() && arguments[begin] == '"') {
        const size_t close = closingQuote(arguments, begin);
        if (close == std::string::npos) {
            error = "the closing double quote is missing: " + arguments.substr(begin) +
                    " (inside double quotes \\\" stands for a double quote and \\\\ for a "
                    "backslash)";
            return false;
        }
        if (extent == BareExtent::restOfLine && !onlyBlanksFrom(arguments, close + 1)) {
            error =
                "nothing may follow the closing double quote: " + trim(arguments.substr(close + 1));
            return false;
        }
        text.text = unquoted(arguments, begin, close);
        text.quoted = true;
        at = close + 1;
        return true;
    }
    size_t end = begin;
    if (extent == BareExtent::restOfLine) {
        end = arguments.size();
    } else {
        while (end < arguments.size() && !isBlank(arguments[end])) {
            ++end;
        }
    }
    text.text = trim(arguments.substr(begin, end - begin));
    if (text.text.find('"') != std::string::npos) {
        error = "a bare text holds no double quote: " + text.text +
                " (put the whole text in double quotes and write \\\" for a double quote in it)";
        return false;
    }
    at = end;
    return true;
}

std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            i = closingQuote(line, i);
            if (i == std::string::npos) {
                return line;
            }
        } else if (line[i] == '#') {
            return line.substr(0, i);
        }
    }
    return line;
}
