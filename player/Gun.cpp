#include "player/Gun.h"

engine::Ref<Gun> Gun::Instance;

void Gun::Awake() {
    Instance = this;
}
