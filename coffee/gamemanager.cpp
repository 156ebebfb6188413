/*
 * Keeps progress as integers in the stored settings and sets up the level scene from them.
 * Creation publishes the instance and writes the first-start defaults, so that the start step can
 * read the level, switch on a level object and show or hide the later decor. The getters and
 * setters keep no copy in memory but go to the settings on each call, which is why a value set
 * just before a scene reload is there afterwards.
 */
#include "coffee/gamemanager.h"

#include "core/Registration.h"

core::Ref<gamemanager> gamemanager::instance;

namespace {
// Counts the skins numbered from 1. Skin 0 comes on top of these and is set separately, because it
// starts out with the value 1.
constexpr int kSkinCount = 8;
// Level decor that the first level leaves out.
constexpr int kLaterLevelDecor[] = {11, 12};
constexpr int kFallbackScene = 1;

int stored(const char* key) { return core::settings().getInt(key); }
void store(const char* key, int value) { core::settings().setInt(key, value); }
void reloadLevel() { core::engine().loadScene(core::engine().activeSceneIndex()); }
}  // namespace

void gamemanager::onCreated() {
    instance = this;
    // Must happen before onStarted, which reads the stored level to choose what to show.
    onstartfirsttime();
}

void gamemanager::onStarted() {
    instantiateLevel();
    const bool firstLevel = getLevel() == 0;
    // Both lists need at least 13 entries, since indexes 11 and 12 are used on every level. Level
    // 0 hides these entries and level 1 or higher shows them.
    for (int i : kLaterLevelDecor) core::at(Arms, i)->setActive(!firstLevel);
    for (int i : kLaterLevelDecor) core::at(Cubes, i)->setActive(!firstLevel);
}

void gamemanager::onFrame() {
    // Testing shortcuts: on a desktop a stray key must not wipe the player's progress.
    if (!core::engine().developerMode()) return;
    core::Input& in = core::input();
    if (in.keyWentDown("a")) resetall();
    if (in.keyWentDown("n")) {
        // The new level is stored before the reload, because the reloaded scene chooses its level
        // object from this setting.
        setLevel(core::plusOne(getLevel()));
        reloadLevel();
    }
}

int gamemanager::getLevel() { return stored("level"); }
void gamemanager::setLevel(int nbr) { store("level", nbr); }
int gamemanager::getcountActive() { return stored("count"); }
void gamemanager::setcountActive(int nbr) { store("count", nbr); }
int gamemanager::getplayerCounter() { return stored("playerCounter"); }
void gamemanager::setplayerCounter(int nbr) { store("playerCounter", nbr); }
int gamemanager::getcoin() { return stored("coin"); }
void gamemanager::setcoin(int nbr) { store("coin", nbr); }
int gamemanager::getMenuActive() { return stored("menu"); }
void gamemanager::setMenuActive(int nbr) { store("menu", nbr); }
int gamemanager::getpourcentage() { return stored("pourcentage"); }
void gamemanager::setpourcentage(int pourcentage) { store("pourcentage", pourcentage); }
// Each skin has its own key made from its number, so skin 3 is kept under "skin3".
int gamemanager::getskin(int numSkin) { return core::settings().getInt(skinKey(numSkin)); }
void gamemanager::setskin(int numSkin, int active) { core::settings().setInt(skinKey(numSkin), active); }
int gamemanager::getactivSkin() { return stored("activSkin"); }
void gamemanager::setactivSkin(int activSkin) { store("activSkin", activSkin); }

void gamemanager::clearSkins() {
    // Starts at 1 so that skin 0 keeps its value.
    for (int skin = 1; skin <= kSkinCount; ++skin) setskin(skin, 0);
}

void gamemanager::onstartfirsttime() {
    // The presence of the key is the marker, not its value: it is stored as 0 below and still
    // counts as set.
    if (core::settings().hasKey("firsttime")) return;
    store("count", 1);
    store("coin", 0);
    store("level", 0);
    store("playerCounter", 0);
    store("firsttime", 0);
    store("pourcentage", 0);
    store("activSkin", 0);
    setskin(0, 1);
    clearSkins();
}

void gamemanager::resetall() {
    store("count", 1);
    store("coin", 0);
    // With the marker gone, the next creation of this component runs onstartfirsttime in full.
    // That also zeroes playerCounter, which is not touched here.
    core::settings().deleteKey("firsttime");
    store("pourcentage", 0);
    store("level", 0);
    setskin(0, 1);
    store("activSkin", 0);
    clearSkins();
    // Comes last so that the reloaded scene starts from the values written above.
    reloadLevel();
}

void gamemanager::instantiateLevel() {
    const int level = getLevel();
    const int count = static_cast<int>(LevelsContenu.size());
    // With five entries, levels 0 to 4 pick the entry of the same index, while level 5 and up draw
    // one at random. The draw is not stored, so reloading the same high level can show a different
    // entry.
    const int pick = level < count ? level : core::engine().random().range(0, count);
    // Nothing here switches the other entries off, so they have to be inactive in the scene for a
    // single level to show.
    core::at(LevelsContenu, pick)->setActive(true);
    core::log::info(std::to_string(count));
    core::log::info(std::to_string(level));
}

void gamemanager::LevelToLoad() {
    core::GameSettings s = core::settings();
    core::engine().loadScene(s.hasKey("Level") ? s.getInt("Level") : kFallbackScene);
}

void gamemanager::describe(core::TypeBuilder<gamemanager>& t) {
    t.field("LevelsContenu", &gamemanager::LevelsContenu)
        .field("Arms", &gamemanager::Arms)
        .field("Cubes", &gamemanager::Cubes)
        .op("setLevel", &gamemanager::setLevel)
        .op("setcountActive", &gamemanager::setcountActive)
        .op("setplayerCounter", &gamemanager::setplayerCounter)
        .op("setcoin", &gamemanager::setcoin)
        .op("setMenuActive", &gamemanager::setMenuActive)
        .op("setpourcentage", &gamemanager::setpourcentage)
        .op("setactivSkin", &gamemanager::setactivSkin)
        .op("onstartfirsttime", &gamemanager::onstartfirsttime)
        .op("resetall", &gamemanager::resetall)
        .op("instantiateLevel", &gamemanager::instantiateLevel)
        .op("LevelToLoad", &gamemanager::LevelToLoad);
}

SNACKBOX_REGISTER(gamemanager, "gamemanager");
