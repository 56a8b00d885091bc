#include "player/DemoShooting.h"

void DemoShooting::Awake() {
    myInstance = this;
}
