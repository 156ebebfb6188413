#pragma once
// The coffee runner's progress in the stored settings: initialised on the very
// first start, the level object for the stored level, and two developer
// shortcuts (A resets, N skips a level).
#include <string>
#include <vector>

#include "core/Game.h"

class gamemanager : public core::Component {
public:
    static core::Ref<gamemanager> instance;

    std::vector<core::Ref<core::GameObject>> LevelsContenu;
    // Entries 11 and 12 appear from the second level on.
    std::vector<core::Ref<core::GameObject>> Arms;
    std::vector<core::Ref<core::GameObject>> Cubes;

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    int getLevel();
    void setLevel(int nbr);
    int getcountActive();
    void setcountActive(int nbr);
    int getplayerCounter();
    void setplayerCounter(int nbr);
    int getcoin();
    void setcoin(int nbr);
    int getMenuActive();
    void setMenuActive(int nbr);
    int getpourcentage();
    void setpourcentage(int pourcentage);
    int getskin(int numSkin);
    void setskin(int numSkin, int active);
    int getactivSkin();
    void setactivSkin(int activSkin);

    void onstartfirsttime();
    void resetall();
    void instantiateLevel();
    void LevelToLoad();

    static void describe(core::TypeBuilder<gamemanager>& t);

private:
    static std::string skinKey(int numSkin) { return "skin" + std::to_string(numSkin); }
    void clearSkins();
};
