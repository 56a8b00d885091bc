#include "player/SelfDamage.h"

bool SelfDamage::gameOver = false;

void SelfDamage::Damage(float d) {
    health -= d;
}
