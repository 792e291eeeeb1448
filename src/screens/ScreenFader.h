#pragma once
// Gives an interface object the fade in and out that screens are shown and hidden with: a
// transitional object with one alpha transition, set up before the object wakes. Main thread.
namespace engine {
class GameObject;
}
namespace TransitionalObjects {
class TransitionalObject;
}

namespace Kestrovan::Screens {

// `seconds` each way; the object starts shown when `shown`, else faded out.
TransitionalObjects::TransitionalObject& AddFader(engine::GameObject& object, float seconds, bool shown);

}  // namespace Kestrovan::Screens
