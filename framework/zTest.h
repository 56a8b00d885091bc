#pragma once

#include "framework/DeveloperTest.h"

namespace KorvelScripts {

// An empty try-out component.
class zTest : public DeveloperTest {};

} // namespace KorvelScripts
