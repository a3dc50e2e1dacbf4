#include "game/round/BGCanvas.h"

#include "content/pictures/Pictures.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/round/ScreenHooks.h"

namespace Varnel {

void BGCanvas::OnStart() {
    const std::string name = ScreenHooks::bgSprite ? ScreenHooks::bgSprite() : kDefaultPicture;
    bgImg = content::Pictures::Get(name);
    if (!bgImg) {
        engine::Log("background picture \"{}\" is unknown; showing \"{}\"", name, kDefaultPicture);
        bgImg = content::Pictures::Get(kDefaultPicture);
    }
    engine::Renderer::SetBackground(bgImg);
}

void BGCanvas::OnDestroy() {
    // Leave the next scene's background alone if it has already put up its own.
    if (bgImg && engine::Renderer::Background() == bgImg) engine::Renderer::SetBackground({});
}

}  // namespace Varnel
