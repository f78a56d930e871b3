// A host that hands the gauge's text-element callbacks a copy of the element record, not the
// gauge's own: the real gauge, loaded by the bench host, must draw the same texts into the copy.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench_system.h"
#include "gauge_host.h"
#include "platform/host_records.h"
#include "sim_state.h"

namespace {

class ElementRecordCopy : public ::testing::Test {
protected:
    void SetUp() override {
        benchResetSystem();
        resetGaugeHost();
        resetSimState();
        std::string error;
        ASSERT_TRUE(loadGauge(MCDU_GAUGE_PATH, error)) << error;
        library = dlopen(MCDU_GAUGE_PATH, RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
    }
    void TearDown() override {
        if (library != nullptr) {
            dlclose(library);
        }
        unloadGauge();
        resetGaugeHost();
    }

    // The text elements below the face, found as the simulator finds them: from Linkage.
    std::vector<StringElement*> textElements() const {
        const auto* linkage = static_cast<const ModuleLinkage*>(dlsym(library, "Linkage"));
        ElementHeader* root = linkage->gauges[0]->elementList[0];
        std::vector<StringElement*> elements;
        for (int i = 0; root->nextElements[i] != nullptr; ++i) {
            elements.push_back(reinterpret_cast<StringElement*>(root->nextElements[i]));
        }
        return elements;
    }

    void* library = nullptr;
};

} // namespace

TEST_F(ElementRecordCopy, EveryCallbackDrawsItsOwnLineIntoACopiedRecord) {
    // The INIT page fills labels and data lines on both sides.
    ASSERT_TRUE(pressFaceKey("ONOFF"));
    runFrame();
    runFrame();
    const std::vector<ScreenElement>& shown = screenElements();
    const std::vector<StringElement*> elements = textElements();
    ASSERT_EQ(elements.size(), 26u);
    ASSERT_EQ(shown.size(), 26u);
    EXPECT_EQ(findScreenElement("label L1")->text, "ENG");

    for (size_t i = 0; i < elements.size(); ++i) {
        StringElement copy;
        std::memcpy(&copy, elements[i], sizeof(copy));
        std::vector<char> buffer(static_cast<size_t>(copy.characterCount) + 1, '#');
        copy.textBuffer = buffer.data();
        copy.foregroundColour = 0x123456;
        copy.updateCallback(&copy);
        EXPECT_EQ(std::string(buffer.data()), shown[i].text) << shown[i].name;
        if (shown[i].name != "scratchpad") { // the scratchpad keeps the colour of its record
            EXPECT_EQ(copy.foregroundColour, shown[i].colour) << shown[i].name;
        }
    }
}
