// Puts the module's state back as it is right after load, so that each test starts from a
// freshly loaded unit.
#pragma once

void resetModuleState();
