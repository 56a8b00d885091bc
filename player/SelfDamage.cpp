#include "player/SelfDamage.h"

bool SelfDamage::gameOver = false;
