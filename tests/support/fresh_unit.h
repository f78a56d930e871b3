// The fixture most module tests start from: a freshly loaded unit on the fake host, with an empty
// documents folder of its own.
#pragma once

#include <gtest/gtest.h>

#include "bench_system.h"
#include "flightplan/records.h"
#include "support/fake_host.h"
#include "support/module_reset.h"
#include "support/temp_folder.h"

class FreshUnit : public ::testing::Test {
protected:
    TempFolder documents;
    void SetUp() override {
        resetModuleState();
        installFakeHost();
        benchUseDocumentsFolder(documents.path.string());
    }
    void TearDown() override { removeFakeHost(); }
};
