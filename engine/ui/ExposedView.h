#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::ui {

class Button;
class Image;
class Text;

// A screen, view or panel whose named fields the drivers read (`state` → "ui") and press
// (`click Class.Handler`). Derive from it, name the class, and declare the fields in OnCreate:
//
//   class PlayingViewController : public engine::ui::ExposedView {
//       const char* ClassName() const override { return "PlayingViewController"; }
//       void OnCreate() override {
//           Expose("currentLevelTxt", *currentLevelTxt);  // texts: "texts" and "colors"
//           Expose("levelSliderImg", *levelSliderImg);    // filled images: "fills"
//           Expose("HomeBtn", *HomeBtn);                  // buttons: "buttons", `click`
//           ExposeObject("WinHiaHiaHiaHia", *win);        // scene objects: "objects"
//           ExposeShown("Icon", *icon);                   // a component switched on and off: "objects"
//           ExposeScale("levelProgressViewTrans", rect);  // element transforms: "scales"
//       }
//   };
//
// A view is listed in "views" while its object is active in the hierarchy; its fields show
// only then (texts only while shown, buttons shown or not).
class ExposedView : public Component {
public:
    ExposedView();
    ~ExposedView() override;

    virtual const char* ClassName() const = 0;
    // False for components that only lend fields (listed under their class, not in "views").
    virtual bool IsView() const { return true; }
    // True for the entries of a list: their fields read "Class[i].field", i in hierarchy order.
    virtual bool IsIndexed() const { return false; }

    void Expose(std::string field, Text& text);
    void Expose(std::string field, Image& image);
    void Expose(std::string handler, Button& button);
    void ExposeObject(std::string field, GameObject& object);
    void ExposeShown(std::string field, Component& element);
    void ExposeScale(std::string field, Component& element);

    template <class T>
    struct Field {
        std::string name;
        Ref<T> target;
    };
    const std::vector<Field<Text>>& Texts() const { return texts_; }
    const std::vector<Field<Image>>& Fills() const { return fills_; }
    const std::vector<Field<Button>>& Buttons() const { return buttons_; }
    const std::vector<Field<GameObject>>& Objects() const { return objects_; }
    const std::vector<Field<Component>>& Shown() const { return shown_; }
    const std::vector<Field<Component>>& Scales() const { return scales_; }

    // Live views whose object is active in the hierarchy, in hierarchy order.
    static std::vector<ExposedView*> Active();

private:
    std::vector<Field<Text>> texts_;
    std::vector<Field<Image>> fills_;
    std::vector<Field<Button>> buttons_;
    std::vector<Field<GameObject>> objects_;
    std::vector<Field<Component>> shown_;
    std::vector<Field<Component>> scales_;
};

// Installs the drivers' view of the exposed screens: the "ui" field of `state`, and `click`
// with `Class.Handler`, `Class.field` and `Class[i].Handler` besides an object's name. The
// named forms press and release the pointer at the button's centre, as a player would.
void RegisterUiDriver(Engine& engine);

}  // namespace engine::ui
