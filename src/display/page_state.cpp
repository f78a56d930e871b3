/*
 * Defines the page state with its starting values; the zero limits keep stepIndex at 0 until a
 * list has its real limit.
 */
#include "display/page_state.h"

int32_t planListSubPage = 0;
int32_t planListLastSubPage = 0;
int32_t plnFileSubPage = 0;
int32_t plnFileLastSubPage = 0;
int32_t progressColumn = 0;
int32_t cockpitNavSubPage = 0;
int32_t cockpitNavLastSubPage = 0;
int32_t checklistIndexSubPage = 0;
int32_t checklistIndexLastSubPage = 0;
int32_t checklistScroll = 0;
int32_t checklistLastScroll = 0;
int32_t statusSubPage = 0;
int32_t vspeedFlapSetting = 1;
bool clrArmed = false;
int32_t selectedChecklist = 0;
