/*
 * Lowers a static flag, so one instance clears it for all readers.
 */
#include "services/AppOpenLoad.h"

void AppOpenLoad::Start() {
    if (loadAppOpenAd) {
        loadAppOpenAd = false;
    }
}
