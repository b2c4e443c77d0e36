#pragma once

class QQmlEngine;

namespace sseugi {

class AppManager;
class AudioManager;
class Flow;
class GlobalSettings;
class LearnerMemory;
class Localisation;
class SceneManager;
class UserdataStore;

// What a screen's controller is handed: the services the app makes once for the whole run
// (app/AppContext), never looked up by the controller. The audio channel lives on the widgets
// floor; this floor only passes its pointer on.
struct Services {
    AppManager* app = nullptr; // the flow: which scene comes next, the bookmark, review, practice
    UserdataStore* store = nullptr; // the learner's record
    Localisation* localisation = nullptr;
    GlobalSettings* settings = nullptr;
    AudioManager* audio = nullptr;
    SceneManager* scenes = nullptr;
    LearnerMemory* memory = nullptr; // the reviews of letters and words, and what is due
    // The flow controller as the widgets and the drawing phase see it (the same object as app).
    Flow* flow = nullptr;
};

// Controllers and labels that QML makes cannot take arguments: the app gives the services to the
// engine once, and what the engine makes receives them from it as it is made.
void provideServices(QQmlEngine& engine, const Services& services);
Services servicesOf(QQmlEngine* engine);

} // namespace sseugi
