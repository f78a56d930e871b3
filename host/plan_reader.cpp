#include "plan_reader.h"
#include "text_util.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace {

struct NamedEntity {
    const char* name; // between '&' and ';'
    char character;
};

constexpr NamedEntity namedEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

// A whole text read as a decimal number (blanks around it allowed).
bool readNumber(const std::string& text, double& number) {
    // Trimmed first, because strtod skips blanks in front of a number but not behind it, and the
    // end check below would then refuse them.
    const std::string numberText = trim(text);
    if (numberText.empty()) {
        return false;
    }
    char* end = nullptr;
    number = std::strtod(numberText.c_str(), &end);
    // The conversion must have used up the whole text, so "12x" is refused, and so are infinity
    // and NaN, which strtod reads. The output may be written even when the answer is false.
    return end == numberText.c_str() + numberText.size() && std::isfinite(number);
}

// The character a reference such as "amp" or "#38" or "#x26" stands for, when it is one of the
// named entities or a numeric reference below 256.
bool entityCharacter(const std::string& reference, char& character) {
    for (const NamedEntity& entity : namedEntities) {
        if (reference == entity.name) {
            character = entity.character;
            return true;
        }
    }
    if (reference.size() < 2 || reference[0] != '#') {
        return false;
    }
    const bool hex = reference[1] == 'x' || reference[1] == 'X';
    // "#38" leaves "38" for base 10 and "#x26" leaves "26" for base 16; both give 38, the
    // ampersand.
    const std::string digits = reference.substr(hex ? 2 : 1);
    if (digits.empty()) {
        return false;
    }
    char* end = nullptr;
    const long code = std::strtol(digits.c_str(), &end, hex ? 16 : 10);
    // Trailing characters, zero and codes above 255 are refused: the result must fit a single byte
    // of text.
    if (end != digits.c_str() + digits.size() || code <= 0 || code > 255) {
        return false;
    }
    character = static_cast<char>(code);
    return true;
}

// Degrees, minutes and seconds behind a hemisphere letter: positive for the first letter,
// negative for the second.
bool parseDms(const std::string& field, char positive, char negative, double limit,
              double& degrees) {
    const std::string text = trim(field);
    if (text.empty() || (text[0] != positive && text[0] != negative)) {
        return false;
    }
    const size_t degreeMark = text.find('*');
    // Each search starts at the mark before it, so the three marks must stand in the order *, '
    // and ". When an earlier one is missing, 0 is only a valid place to start from; the check
    // below refuses the text anyway.
    const size_t minuteMark = text.find('\'', degreeMark == std::string::npos ? 0 : degreeMark);
    const size_t secondMark = text.find('"', minuteMark == std::string::npos ? 0 : minuteMark);
    if (degreeMark == std::string::npos || minuteMark == std::string::npos ||
        secondMark == std::string::npos || !trim(text.substr(secondMark + 1)).empty()) {
        return false;
    }
    double whole = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;
    if (!readNumber(text.substr(1, degreeMark - 1), whole) ||
        !readNumber(text.substr(degreeMark + 1, minuteMark - degreeMark - 1), minutes) ||
        !readNumber(text.substr(minuteMark + 1, secondMark - minuteMark - 1), seconds)) {
        return false;
    }
    // Negative parts are refused: the hemisphere letter alone decides the sign.
    if (whole < 0.0 || minutes < 0.0 || minutes >= 60.0 || seconds < 0.0 || seconds >= 60.0) {
        return false;
    }
    // For N47* 25' 34.12" this is 47 + 0.416667 + 0.009478 = 47.426144. The limit is checked on
    // the sum before the sign is applied, so 90* 0' 1" fails for a limit of 90.
    degrees = whole + minutes / 60.0 + seconds / 3600.0;
    if (degrees > limit) {
        return false;
    }
    if (text[0] == negative) {
        degrees = -degrees;
    }
    return true;
}

// The text between <tag> and </tag> inside element, decoded; nothing when the tag is missing.
std::optional<std::string> childText(const std::string& element, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    const std::string close = "</" + tag + ">";
    const size_t begin = element.find(open);
    if (begin == std::string::npos) {
        return std::nullopt;
    }
    const size_t end = element.find(close, begin + open.size());
    if (end == std::string::npos) {
        return std::nullopt;
    }
    // Decoded only after the cut, so an encoded bracket in the text cannot be taken for the start
    // of a tag.
    return decodeXmlText(element.substr(begin + open.size(), end - begin - open.size()));
}

// The value of the attribute id="..." in an element's start tag.
std::string idAttribute(const std::string& startTag) {
    const std::string key = "id=\"";
    const size_t begin = startTag.find(key);
    if (begin == std::string::npos) {
        return "";
    }
    const size_t end = startTag.find('"', begin + key.size());
    if (end == std::string::npos) {
        return "";
    }
    return decodeXmlText(startTag.substr(begin + key.size(), end - begin - key.size()));
}

// Where the next ATCWaypoint start tag begins at or after from (not ATCWaypointType).
size_t findWaypointStart(const std::string& text, size_t from) {
    // Searched without the closing bracket because a start tag may carry attributes; the character
    // that follows then decides.
    const std::string tag = "<ATCWaypoint";
    for (size_t at = text.find(tag, from); at != std::string::npos;
         at = text.find(tag, at + tag.size())) {
        const size_t after = at + tag.size();
        if (after < text.size() && (isBlank(text[after]) || text[after] == '>')) {
            return at;
        }
    }
    return std::string::npos;
}

} // namespace

std::string decodeXmlText(const std::string& text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == '&') {
            const size_t end = text.find(';', i + 1);
            char character = 0;
            if (end != std::string::npos &&
                entityCharacter(text.substr(i + 1, end - i - 1), character)) {
                decoded += character;
                // Moving to the semicolon keeps the result from being decoded again: "&amp;lt;"
                // gives "&lt;" and no bracket. An ampersand without a known reference is copied as
                // it stands.
                i = end;
                continue;
            }
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // A two-byte UTF-8 sequence of U+0080 to U+00FF: the one byte it encodes.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            // The low two bits of the first byte and the low six of the second make the code: C3
            // A9 gives 3 * 64 + 41 = 233.
            decoded += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
            ++i;
            continue;
        }
        decoded += text[i];
    }
    return decoded;
}

bool parseWorldPosition(const std::string& text, double& latitude, double& longitude,
                        double& altitude) {
    const size_t firstComma = text.find(',');
    const size_t secondComma =
        firstComma == std::string::npos ? std::string::npos : text.find(',', firstComma + 1);
    if (secondComma == std::string::npos) {
        return false;
    }
    // Read into locals first, so the caller's values stay untouched when a part fails.
    double lat = 0.0;
    double lon = 0.0;
    double alt = 0.0;
    if (!parseDms(text.substr(0, firstComma), 'N', 'S', 90.0, lat) ||
        !parseDms(text.substr(firstComma + 1, secondComma - firstComma - 1), 'E', 'W', 180.0,
                  lon) ||
        !readNumber(text.substr(secondComma + 1), alt)) {
        return false;
    }
    latitude = lat;
    longitude = lon;
    altitude = alt;
    return true;
}

std::optional<std::vector<GpsPoint>> parsePlanText(const std::string& text) {
    std::istringstream stream(text);
    return parsePlanStream(stream);
}

std::optional<std::vector<GpsPoint>> parsePlanStream(std::istream& stream) {
    // The text is read in blocks into a window that begins about where the next element may
    // begin: what lies before it is dropped, so that the window holds about one element and one
    // block, whatever the size of the file.
    constexpr size_t blockBytes = 64 * 1024;
    const std::string startTag = "<ATCWaypoint";
    const std::string closeTag = "</ATCWaypoint>";
    std::string window;
    size_t from = 0; // where in the window the next start is looked for
    bool atEnd = false;
    std::vector<char> block(blockBytes);
    const auto readMore = [&] {
        stream.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<size_t>(stream.gcount());
        window.append(block.data(), got);
        atEnd = got == 0;
        return !stream.bad();
    };
    std::vector<GpsPoint> points;
    for (;;) {
        // A start tag counts once the byte after it tells it from ATCWaypointType.
        const size_t start = findWaypointStart(window, from);
        if (start == std::string::npos) {
            if (atEnd) {
                return points;
            }
            // Only the last bytes, after where the search began, may still begin a start tag.
            window.erase(0, window.size() - std::min(startTag.size(), window.size() - from));
            from = 0;
            if (!readMore()) {
                return std::nullopt;
            }
            continue;
        }
        // The start tag's end and the closing tag, read on until both are there.
        size_t startTagEnd = window.find('>', start);
        size_t end = window.find(closeTag, start);
        while ((startTagEnd == std::string::npos || end == std::string::npos) && !atEnd) {
            if (!readMore()) {
                return std::nullopt;
            }
            startTagEnd = window.find('>', start);
            end = window.find(closeTag, start);
        }
        if (startTagEnd == std::string::npos || end == std::string::npos || end < startTagEnd) {
            return std::nullopt;
        }
        const std::string element = window.substr(start, end - start);
        const auto position = childText(element, "WorldPosition");
        GpsPoint point;
        if (!position ||
            !parseWorldPosition(*position, point.latitude, point.longitude, point.altitude)) {
            return std::nullopt;
        }
        // The ident of the ICAO block; the element's id names the same point when it is missing.
        const auto ident = childText(element, "ICAOIdent");
        point.ident = ident ? *ident : idAttribute(window.substr(start, startTagEnd - start));
        points.push_back(std::move(point));
        // The next start lies after this one's first byte.
        from = start + 1;
        if (from > blockBytes) {
            window.erase(0, from);
            from = 0;
        }
    }
}

std::optional<std::vector<GpsPoint>> readPlanFile(const std::string& hostPath) {
    std::error_code error;
    if (hostPath.empty() || !std::filesystem::is_regular_file(hostPath, error)) {
        return std::nullopt;
    }
    std::ifstream stream(hostPath, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return parsePlanStream(stream);
}
