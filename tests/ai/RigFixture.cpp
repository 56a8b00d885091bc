// The player-rig harness, built into this program as well: the rival drives the real rig.
#include "tests/player/RigFixture.cpp"
