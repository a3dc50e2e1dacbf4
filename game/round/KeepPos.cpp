/*
 * Writes the stored local position back whenever something has moved the object.
 */
#include "game/round/KeepPos.h"

#include "engine/core/Transform.h"

namespace Varnel {

void KeepPos::OnUpdate() {
    if (transform().LocalPosition() != pos) transform().SetLocalPosition(pos);
}

}  // namespace Varnel
