/*
 * Drives a fake-clock engine one Step at a time and compares the hook entries that Recorder
 * components write into the fixture's shared log with the exact order expected. Most tests clear
 * the log between phases, or filter it through Only, so that an expectation names just the hooks
 * it is about. Objects that a frame may destroy are watched through WeakRef, since a plain
 * reference to them dangles after the Step. Scene tests register builder functions and then load
 * them by name. The last test stands outside the fixture and checks the exit status of a child
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using engine::Component;
using engine::GameObject;
using enginetest::EngineTest;
using enginetest::Recorder;
using Log = std::vector<std::string>;

namespace {

// Keeps only the entries of the hooks that tell the story of a test.
Log Only(const Log& log, std::initializer_list<const char*> hooks) {
    // Matching on ":" plus the hook keeps "Update" from also picking up "a:LateUpdate" or
    // "a:FixedUpdate", which end in the same letters. The entries stay in log order, whatever the
    // order of the hooks argument.
    Log kept;
    for (const std::string& entry : log)
        for (const char* hook : hooks)
            if (entry.ends_with(std::string(":") + hook)) kept.push_back(entry);
    return kept;
}

// Adds nothing to EngineTest but a suite name. GoogleTest builds a new fixture for each test, so
// the log starts empty and the engine is fresh.
class LifecycleTest : public EngineTest {};

TEST_F(LifecycleTest, HooksRunInFrameOrderAndDestroyWaitsForTheEndOfTheFrame) {
    GameObject& object = GameObject::Create("a");
    object.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable"}));  // at once: no scene is being built

    // A frame of 0.02 s amounts to one fixed step, which is why FixedUpdate appears exactly once.
    // Start comes ahead of it because it runs before the first fixed step of the frame.
    engine.Step(0.02);
    EXPECT_EQ(log, (Log{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate",
                        "a:OnGUI"}));

    log.clear();
    struct Destroyer : Component {
        GameObject* target = nullptr;
        void Update() override { engine::Destroy(*target); }
    };
    GameObject::Create("d").AddComponent<Destroyer>().target = &object;
    // The object is freed during the next Step, so the check after it has to go through the weak
    // reference and not through object.
    engine::WeakRef<GameObject> ref(object);
    engine.Step(0.02);  // Destroyer starts and destroys a in Update: a's LateUpdate is skipped
    EXPECT_FALSE(ref);
    // OnDisable and OnDestroy are still delivered after the destroy was asked for in Update;
    // LateUpdate would stand between them and a:Update if a pending object kept getting frame
    // hooks.
    EXPECT_EQ(Only(log, {"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
              (Log{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnlyWhenTheirWholeParentChainIsActive) {
    GameObject& parent = GameObject::Create("parent");
    // The parent is switched off before the child exists, so the Recorder is added to an object
    // that is inactive in the hierarchy and its Awake is held back. The child's own flag stays
    // true, which is the difference between activeSelf and activeInHierarchy below.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(log, "c");
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    engine.Step(0.02);
    EXPECT_TRUE(log.empty());

    // Activation delivers Awake and OnEnable inside the call, down to the children: the log is
    // checked without a Step in between.
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
    engine.Step(0.02);
    parent.SetActive(false);
    child.SetActive(false);  // already inactive through the parent: no second OnDisable
    // The child's own flag is false by now, so waking the parent does not bring it back. That is
    // why the list below holds one OnEnable and one OnDisable although the parent was switched on
    // twice.
    parent.SetActive(true);
    engine.Step(0.02);
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "Start", "OnDisable"}),
              (Log{"c:Awake", "c:OnEnable", "c:Start", "c:OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherStartsNorUpdatesUntilEnabled) {
    GameObject& object = GameObject::Create("a");
    // On an active object AddComponent runs Awake and OnEnable at once, leaving no moment to
    // disable the component first. Deactivating the object opens that gap.
    object.SetActive(false);
    Recorder& recorder = object.AddComponent<Recorder>(log, "a");
    recorder.SetEnabled(false);
    object.SetActive(true);
    engine.Step(0.02);
    EXPECT_EQ(log, (Log{"a:Awake"}));

    // Awake has already run and must not run again; enabling adds OnEnable, and the next frame
    // brings the delayed Start and the first Update.
    recorder.SetEnabled(true);
    engine.Step(0.02);
    EXPECT_EQ(Only(log, {"Awake", "OnEnable", "Start", "Update"}),
              (Log{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndANeverActiveObjectGetsNoHooks) {
    GameObject& parent = GameObject::Create("p");
    parent.AddComponent<Recorder>(log, "p");
    GameObject& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<Recorder>(log, "c");
    GameObject& sleeper = GameObject::Create("s");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(log, "s");
    engine::WeakRef<GameObject> childRef(child);

    engine::Destroy(parent);
    engine::Destroy(parent);  // twice is harmless
    engine::Destroy(sleeper);
    // Cleared after the Destroy calls, so the OnDisable entries expected below must come from the
    // Step. Destroy itself therefore leaves both hooks to the frame.
    log.clear();
    engine.Step(0.02);
    EXPECT_FALSE(childRef);
    // The whole subtree is disabled, parent first, before any part of it is destroyed. The sleeper
    // is missing because it never had its Awake.
    EXPECT_EQ(Only(log, {"OnDisable", "OnDestroy"}),
              (Log{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
    // The silent sleeper is gone as well: getting no hooks does not mean that it was kept.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
    GameObject& object = GameObject::Create("a");
    engine::WeakRef<GameObject> ref(object);
    // Due after 0.1 s of scaled time. The frames below add 0.05, then 0 (one real second at scale
    // zero), then 0.06, which makes 0.11 and passes the limit only in the last one.
    engine::Destroy(object, 0.1f);
    engine.Step(0.05);
    EXPECT_TRUE(ref);
    engine::Time::timeScale = 0.0f;
    engine.Step(1.0);
    EXPECT_TRUE(ref);
    engine::Time::timeScale = 1.0f;
    engine.Step(0.06);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectInPlace) {
    GameObject& object = GameObject::Create("a");
    Recorder& recorder = object.AddComponent<Recorder>(log, "a");
    engine::Destroy(recorder);
    // The pending mark is set at once, while the component is still alive. After the Step the
    // recorder reference is dangling, so the object is asked for the component instead.
    EXPECT_TRUE(recorder.isDestroyPending());
    engine.Step(0.02);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only(log, {"OnDestroy", "Update"}), (Log{"a:OnDestroy"}));
}

// A component that points at a part of its own object and at an outside object.
struct Linked : engine::Cloneable<Linked> {
    // Points into the component's own hierarchy, so a plain copy would still refer to the
    // template's part. OnCloned exchanges it for the matching part of the copy.
    engine::Transform* part = nullptr;
    // Left out of OnCloned on purpose of the check below: the copied pointer must keep naming the
    // same outside object.
    GameObject* outside = nullptr;
    // Taken in Awake so that a test can tell whether a copy was already in place when its first
    // hook ran.
    engine::Vector3 positionAtAwake{0.0f};
    int value = 0;
    void Awake() override { positionAtAwake = transform().position(); }
    void OnCloned(const engine::CloneMap& map) override { part = map.Map(part); }
};

TEST_F(LifecycleTest, InstantiateCopiesATemplateIntoALiveObjectWithItsReferencesRemapped) {
    GameObject& outside = GameObject::Create("outside");
    GameObject& prefab = GameObject::CreateTemplate("prefab");
    prefab.layer = 8;
    prefab.AddComponent<Recorder>(log, "t");
    // The handle is made with plain Create; being parented under a template is what makes it a
    // template too, as checked below.
    GameObject& handle = GameObject::Create("handle", &prefab.transform());
    handle.transform().SetLocalPosition({0, 1, 0});
    Linked& linked = prefab.AddComponent<Linked>();
    linked.part = &handle.transform();
    linked.outside = &outside;
    linked.value = 7;
    engine.Step(0.02);
    EXPECT_TRUE(log.empty());  // a template never runs
    EXPECT_TRUE(handle.isTemplate());
    // A direct search from the template finds its components, while the global search in the next
    // check leaves templates out even when passed true.
    EXPECT_EQ(prefab.GetComponentInChildren<Linked>(), &linked);
    EXPECT_TRUE(engine::FindObjectsOfType<Linked>(true).empty());

    // Instantiating a component copies the whole object it sits on, children included, and returns
    // the component's counterpart in the copy.
    Linked* copy = engine::Instantiate(linked, nullptr);
    ASSERT_NE(copy, nullptr);
    GameObject& clone = copy->gameObject();
    EXPECT_FALSE(clone.isTemplate());
    EXPECT_TRUE(clone.activeInHierarchy());
    EXPECT_EQ(clone.layer, 8);
    EXPECT_EQ(copy->value, 7);
    ASSERT_EQ(clone.transform().childCount(), 1);
    EXPECT_EQ(copy->part, &clone.transform().GetChild(0));
    EXPECT_EQ(copy->outside, &outside);
    // The Recorder's copy keeps the tag and the log pointer, so these entries come from the clone.
    // The log was empty before, as the template itself got no hooks.
    EXPECT_EQ(log, (Log{"t:Awake", "t:OnEnable"}));

    Linked* placed = engine::Instantiate(linked, nullptr);
    GameObject& atPosition =
        engine::Instantiate(prefab, engine::Vector3(5, 0, 0), engine::Quat::identity, &outside.transform());
    // The field starts at zero, so reading 5 here means that the position was applied before Awake
    // ran.
    EXPECT_EQ(atPosition.GetComponent<Linked>()->positionAtAwake, engine::Vector3(5, 0, 0));
    EXPECT_EQ(atPosition.transform().parent(), &outside.transform());
    EXPECT_NE(placed, copy);
}

TEST_F(LifecycleTest, AComponentWithoutCloneIsLeftOutOfCopiesWithAnError) {
    // Derives straight from Component and not from Cloneable, so there is no Clone to copy it
    // with. With the requested component itself left out, Instantiate has nothing to return but
    // null.
    struct Plain : Component {};
    engine::LogCapture capture;
    GameObject& prefab = GameObject::CreateTemplate("prefab");
    Plain& plain = prefab.AddComponent<Plain>();
    EXPECT_EQ(engine::Instantiate(plain), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "has no Clone"));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine::LogCapture capture;
    GameObject::Create("bad").AddComponent<Throws>();
    GameObject::Create("good").AddComponent<Recorder>(log, "g");
    engine.Step(0.02);
    // The message is put together from the hook, the object's name and the exception's text, so
    // the names used in this test matter.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Update of a component on 'bad' failed: boom"));
    EXPECT_EQ(Only(log, {"Update"}), (Log{"g:Update"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsExceptThoseKeptAndWakesAfterBuilding) {
    // Registering only stores the builder; it runs when the scene is loaded. It captures the
    // fixture by reference, and so must not be called after the test ends.
    engine::SceneManager::RegisterScene("First", [&](engine::Scene&) {
        GameObject& keeper = GameObject::Create("keeper");
        keeper.AddComponent<Recorder>(log, "k");
        engine::SceneManager::DontDestroyOnLoad(keeper);
        GameObject::Create("first").AddComponent<Recorder>(log, "f");
        log.push_back("built");
    });
    engine::SceneManager::RegisterScene("Second", [&](engine::Scene&) {
        // The first scene's objects are gone by the time the next one is built.
        log.push_back(GameObject::Find("first") ? "second:FoundFirst" : "second:Built");
    });
    // Outside a frame the load happens inside the call. Components added by the builder wait for
    // their Awake until it returns, hence "built" comes first, followed by the objects in order of
    // creation.
    EXPECT_TRUE(engine::SceneManager::LoadScene("First"));
    EXPECT_EQ(log, (Log{"built", "k:Awake", "k:OnEnable", "f:Awake", "f:OnEnable"}));

    struct Loader : Component {
        void Update() override { engine::SceneManager::LoadScene("Second"); }
    };
    GameObject::Create("loader").AddComponent<Loader>();
    log.clear();
    engine.Step(0.02);  // asked inside the frame: runs at its end
    // The keeper has a Recorder as well, so the absence of k:OnDestroy shows that it was carried
    // over into the second scene.
    EXPECT_EQ(Only(log, {"OnDestroy", "Built", "FoundFirst"}), (Log{"f:OnDestroy", "second:Built"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_NE(GameObject::Find("keeper"), nullptr);

    engine::LogCapture capture;
    EXPECT_FALSE(engine::SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(LifecycleTest, ALeftSceneDisablesAllItsObjectsBeforeItDestroysAny) {
    // A component whose threads read other objects stops them when disabled: that must come
    // before any other root of the scene is destroyed, whichever root it sits on.
    engine::SceneManager::RegisterScene("World", [&](engine::Scene&) {
        GameObject::Create("a").AddComponent<Recorder>(log, "a");
        GameObject& b = GameObject::Create("b");
        b.AddComponent<Recorder>(log, "b");
        // Created as a root and moved under b afterwards, so the scene has to follow the later
        // parent when it is left.
        GameObject::Create("b child").transform().SetParent(&b.transform());
        GameObject::Create("c").AddComponent<Recorder>(log, "c");
    });
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("World"));
    log.clear();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
    // Handling one root at a time would give a:OnDisable, a:OnDestroy, b:OnDisable and so on; this
    // order needs two passes over the scene.
    EXPECT_EQ(Only(log, {"OnDisable", "OnDestroy"}), (Log{"a:OnDisable", "b:OnDisable", "c:OnDisable",
                                                          "a:OnDestroy", "b:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("b child"), nullptr);
}

TEST_F(LifecycleTest, QuitStopsTheLoopAfterTheFrameAndReachesEveryAwakeComponent) {
    GameObject& disabledHolder = GameObject::Create("d");
    // Disabled only after AddComponent has run its Awake. Quit goes by awake and not by enabled,
    // so d is still told.
    disabledHolder.AddComponent<Recorder>(log, "d").SetEnabled(false);
    GameObject& sleeper = GameObject::Create("s");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(log, "s");  // never awake: not told
    struct Quitter : Component {
        void Update() override { engine::Application::Quit(); }
    };
    GameObject& a = GameObject::Create("a");
    a.AddComponent<Quitter>();
    a.AddComponent<Recorder>(log, "a");

    // RunFrames returns the number of frames really run: one of ten. That frame is finished first,
    // which is why a:LateUpdate precedes the quit hooks.
    EXPECT_EQ(engine.RunFrames(10), 1);
    EXPECT_TRUE(engine.stopped());
    EXPECT_FALSE(engine::Application::isPlaying());
    EXPECT_EQ(Only(log, {"OnApplicationQuit", "LateUpdate"}),
              (Log{"a:LateUpdate", "d:OnApplicationQuit", "a:OnApplicationQuit"}));
    EXPECT_EQ(engine.RunFrames(1), 0);
}

TEST_F(LifecycleTest, FocusEventsReachAwakeComponents) {
    GameObject::Create("a").AddComponent<Recorder>(log, "a");
    // Focus hooks are delivered within the call, with no Step needed. Recorder logs false as Blur
    // and true as Focus.
    engine::Application::NotifyFocusChanged(false);
    EXPECT_FALSE(engine::Application::isFocused());
    engine::Application::NotifyFocusChanged(true);
    EXPECT_EQ(Only(log, {"Focus", "Blur"}), (Log{"a:Blur", "a:Focus"}));
}

// A library that ends the process from inside a frame (the display's connection lost) runs the
// exit handlers while a scene still holds its objects: tearing it down must not touch the
// component registry's freed state. Run in a fresh process, so the registry is made after the
// scene list, as in the game.
TEST(LifecycleExit, AnExitWhileAScenePlaysTearsItDownCleanly) {
    // The threadsafe style runs the test binary again for the child, where the fast style would
    // only fork and inherit the state that earlier tests have built up.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the static destructors without unwinding this block. A teardown that dies on
    // a signal would not count as an exit with code 0.
    EXPECT_EXIT(
        {
            engine::SceneManager::CreateScene("Exiting");
            struct Holder : Component {};
            for (int i = 0; i < 64; ++i) GameObject::Create("held").AddComponent<Holder>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
