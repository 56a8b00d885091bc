#include "ai/BodyPart.h"

#include "ai/AICharacter.h"

namespace KorvelScripts {

void BodyPart::Start() {
    sAICharacter = GetComponentInParent<AICharacter>();
}

} // namespace KorvelScripts
