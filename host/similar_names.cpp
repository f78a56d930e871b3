#include "similar_names.h"

#include <cctype>
#include <vector>

#include "sim_state.h"

namespace {

// About as much as the interactive mode's message rows hold beside the rest of the message.
constexpr size_t listedLength = 100;

std::string upperCase(const std::string& text) {
    std::string upper;
    for (const char c : text) {
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// The words of three letters or more, in capitals: "A:AIRSPEED INDICATD, knots" gives AIRSPEED,
// INDICATD and KNOTS.
std::vector<std::string> wordsOf(const std::string& typed) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : typed + " ") {
        if (std::isalpha(static_cast<unsigned char>(c)) != 0) {
            word += c;
        } else {
            if (word.size() > 2) {
                words.push_back(upperCase(word));
            }
            word.clear();
        }
    }
    return words;
}

} // namespace

std::string similarVariableNames(const std::string& typed) {
    const std::vector<std::string> words = wordsOf(typed);
    std::vector<std::string> similar;
    const std::vector<std::string> known = knownVariableNames();
    for (const std::string& name : known) {
        const std::string upper = upperCase(name);
        for (const std::string& word : words) {
            // Nearly every position variable starts with PLANE: it tells nothing apart.
            if (word != "PLANE" && upper.find(word) != std::string::npos) {
                similar.push_back(name);
                break;
            }
        }
    }
    const std::vector<std::string>& listed = similar.empty() ? known : similar;
    std::string text;
    size_t count = 0;
    for (const std::string& name : listed) {
        if (text.size() + name.size() > listedLength) {
            break;
        }
        text += (text.empty() ? "" : "; ") + name;
        ++count;
    }
    if (count < listed.size()) {
        text += "; ... (" + std::to_string(listed.size()) + " in all)";
    }
    return text;
}
