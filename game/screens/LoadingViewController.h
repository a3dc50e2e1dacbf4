#pragma once
#include "engine/core/Object.h"
#include "engine/render/Picture.h"
#include "game/screens/ViewController.h"

#include <string_view>
#include <vector>

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Varnel {

// The loading view: the background picture, a filling bar and its percentage.
class LoadingViewController : public ViewController {
public:
    engine::Ref<engine::ui::Text> loadingTxt;
    engine::Ref<engine::ui::Image> loadingImg;
    engine::Ref<engine::ui::Image> imgFill;
    std::vector<engine::PicturePtr> bgSpLst;

    void SetLoadingPrg(float fill);
    void SetLoadingText(std::string_view text);
    void SetLoadingSprite(engine::PicturePtr picture);
    void ChangeLoadingSprite(engine::PicturePtr picture) { SetLoadingSprite(std::move(picture)); }

    // The view built from content/screens/loading.json on its (inactive) object.
    static LoadingViewController& Build(engine::ui::RectTransform& view);

    const char* ClassName() const override { return "LoadingViewController"; }
    void OnCreate() override;
};

}  // namespace Varnel
