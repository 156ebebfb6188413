/*
 * Runs one level of the tower game, from reading the stored level to a fall or a clear. Presses
 * arrive through noteMove and refuse, while onFrame follows the keys, updates the tint, looks for
 * fallen blocks and turns a changed height into stars. Both endings set a flag that stops play,
 * and only a scene reload starts it again. The picked block itself is held by LastPressedBlock,
 * not here.
 */
#include "minigames/TowerGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Registration.h"
#include "minigames/JengaControl.h"
#include "minigames/LastPressedBlock.h"
#include "minigames/StoredBest.h"
#include "shell/Feedback.h"

namespace {

// light() multiplies these into a block's own colour: parts above 1 brighten it, parts below 1
// darken it.
const core::Color kPickedGlow{1.7f, 1.45f, 0.7f, 1};
const core::Color kRefusedFlash{1.6f, 0.55f, 0.5f, 1};
const core::Color kBlamed{1.5f, 0.3f, 0.25f, 1};
constexpr float kFlashSeconds = 0.35f;

const char* kSides[] = {"left", "middle", "right"};
const char* kOrdinals[] = {"1st", "2nd", "3rd"};

std::string ordinal(int n) { return n >= 1 && n <= 3 ? kOrdinals[n - 1] : std::to_string(n) + "th"; }

std::string starRow(int earned) {
    std::string row;
    for (int i = 0; i < TowerGame::kStars; ++i) row += i < earned ? "\u2605" : "\u2606";
    return row;
}

}  // namespace

void TowerGame::onStarted() {
    fallen_ = false;
    fellPanel->setActive(false);
    if (clearedPanel) clearedPanel->setActive(false);
    level_ = std::max(0, core::settings().getInt(kLevelKey));
    // By default level_ 1 stands 8 + 2 = 10 layers, and from level_ 2 on the cap of 12 holds. The
    // inner max keeps the cap from going below firstLayers. layers_ must be set before showStars,
    // whose targets are counted from it.
    layers_ = std::min(firstLayers + level_ * layersPerLevel, std::max(firstLayers, mostLayers));
    takeOffLayersAbove(layers_);
    levelText->setText("Level " + std::to_string(level_ + 1));
    if (hintText) instructions_ = hintText->text();
    showStars(0);
}

// One scene holds the tallest tower; a level stands only its own layers.
// The rest leave the tower (they would count as its highest blocks) and the table.
void TowerGame::takeOffLayersAbove(int layers) {
    // Gathered first and detached afterwards, because detaching a block changes the list of
    // children being walked.
    std::vector<core::GameObject*> extra;
    for (const auto& child : tower->gameObject().children())
        if (layerOf(*child) >= layers) extra.push_back(child.get());
    for (core::GameObject* block : extra) {
        block->setParent(static_cast<core::GameObject*>(nullptr));
        block->setActive(false);
    }
}

// Layers count from 0, and a block's centre lies half a layer above its layer's floor: at
// layerHeight 0.5, y = 1.25 gives 2.5 - 0.5 = 2. Rounding absorbs small shifts from physics.
int TowerGame::layerOf(const core::GameObject& block) const {
    return static_cast<int>(std::lround(block.transform().localPosition().y / layerHeight - 0.5f));
}

int TowerGame::height() const {
    float top = 0;
    for (const auto& block : tower->gameObject().children()) {
        auto* body = block->getComponent<core::Rigidbody>();
        if (!body || body->isKinematic) continue;  // on its way up, or not a body at all
        top = std::max(top, block->transform().localPosition().y + layerHeight / 2);
    }
    return static_cast<int>(std::lround(top / layerHeight));
}

// Compares addresses; an entry whose block is gone yields null and so matches nothing.
bool TowerGame::hasStoodHigh(const core::GameObject& block) const {
    return std::any_of(stoodHigh_.begin(), stoodHigh_.end(), [&](const auto& r) { return r.getOrNull() == &block; });
}

void TowerGame::onFrame() {
    // Set ahead of the early return, so that the button also goes dark once the game has ended.
    if (placeButton) placeButton->interactable = LastPressedBlock::picked() && !fallen_ && !cleared_;
    if (fallen_ || cleared_) return;
    followKeys();
    JengaControl* picked = LastPressedBlock::pickedBlock();
    // A running flash keeps its tint even while another block is picked. When it ends the tint is
    // cleared, and the next frame finds the picked block unlit and lights it again.
    if (flashLeft_ > 0) {
        flashLeft_ -= core::frameTime();
        if (flashLeft_ <= 0) light(nullptr, {});
    } else if (picked != nullptr && lit_.getOrNull() != &picked->gameObject()) {
        light(&picked->gameObject(), kPickedGlow);
    } else if (picked == nullptr && lit_) {
        light(nullptr, {});
    }
    for (const auto& child : tower->gameObject().children()) {
        core::GameObject& block = *child;
        float y = block.transform().localPosition().y;
        // Compares the block's centre: at 0.5 per layer the first layer rests at 0.25 and is not
        // recorded, the second at 0.75 is. Blocks of the first layer may thus lie on the table
        // without ending the game.
        if (y > layerHeight && !hasStoodHigh(block)) stoodHigh_.emplace_back(&block);
        // Off the table's edge: it will never touch the top, but it has fallen all the same.
        if (y < 0 && hasStoodHigh(block)) return fall();
    }
    int now = height();
    // shownHeight_ starts at -1, so the first frame of play always writes the texts.
    if (now == shownHeight_) return;
    shownHeight_ = now;
    int best = minigames::keepBest(kBestKey, now);
    heightText->setText("Height: " + std::to_string(now));
    bestText->setText("Best: " + std::to_string(best));
    showStars(now);
}

void TowerGame::followKeys() {
    const core::Input& in = core::input();
    if (in.keyWentDown("right") || in.keyWentDown("down")) pickByKeys(1);
    if (in.keyWentDown("left") || in.keyWentDown("up")) pickByKeys(-1);
    // Any copy of the component will do, since the block pressed last is shared by them all.
    if (in.keyWentDown("space"))
        if (auto* placing = core::engine().findFirst<LastPressedBlock>()) placing->PlaceOnTop();
}

// Rebuilds the list on each key press, because pulled and placed blocks change layer and order.
// Blocks at or above layers_, those the player has stacked, are left out.
void TowerGame::pickByKeys(int step) {
    pickable_.clear();
    for (const auto& child : tower->gameObject().children()) {
        // A block on its way to the top travels without its collider.
        auto* box = child->getComponent<core::BoxCollider>();
        if (child->activeInHierarchy() && child->getComponent<JengaControl>() &&
            child->getComponent<LastPressedBlock>() && layerOf(*child) < layers_ && box && box->enabled())
            pickable_.push_back(child.get());
    }
    if (pickable_.empty()) return;
    // Upper layers come first. Within a layer x + z gives the order, which works whether its
    // blocks are spread along x or along z.
    std::sort(pickable_.begin(), pickable_.end(), [this](const core::GameObject* a, const core::GameObject* b) {
        int la = layerOf(*a), lb = layerOf(*b);
        if (la != lb) return la > lb;
        return a->transform().localPosition().x + a->transform().localPosition().z <
               b->transform().localPosition().x + b->transform().localPosition().z;
    });
    auto n = static_cast<long>(pickable_.size());
    // If the last pick at index 4 has left the list, a step forward takes index 4 again, now its
    // neighbour, and a step back takes 3. With no earlier pick, forward starts at the first block
    // and back at the last.
    auto at = std::find(pickable_.begin(), pickable_.end(), keyPick_.getOrNull());
    // A block placed since leaves the list: its neighbour has taken its place.
    long from = at != pickable_.end() ? (at - pickable_.begin()) + step
                : keyPick_            ? keyPickIndex_ + (step > 0 ? 0 : step)
                                      : (step > 0 ? 0 : -1);
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // -1 of 5 becomes 4.
    long next = ((from % n) + n) % n;
    keyPickIndex_ = next;
    keyPick_ = pickable_[static_cast<std::size_t>(next)];
    // Goes through the tap's own handler, so the pick and the move to blame are recorded just as
    // for a tap.
    keyPick_->getComponent<LastPressedBlock>()->onPointerPressed();
}

// Stars are only ever added, so a tower that sinks again keeps them. With 8 layers the targets are
// 9, 10 and 11, and a jump in height can earn several at once. The last star ends the level
// through clear().
void TowerGame::showStars(int now) {
    int before = stars_;
    while (stars_ < kStars && now >= targetHeight(stars_)) ++stars_;
    if (stars_ > before) shell::playSound("tower_star");
    std::string row;
    for (int i = 0; i < kStars; ++i) {
        if (i > 0) row += "   ";
        row += (i < stars_ ? "\u2605 " : "\u2606 ") + std::to_string(targetHeight(i));
    }
    goalText->setText(row);
    if (stars_ == kStars) clear();
}

void TowerGame::clear() {
    cleared_ = true;
    light(nullptr, {});
    core::log::info("Tower level cleared");
    clearedTitle->setText("Level " + std::to_string(level_ + 1) + " cleared!");
    clearedStars->setText(starRow(stars_));
    clearedPanel->setActive(true);
}

// Touches by blocks that never rose above the first layer are ignored, as are objects that are not
// direct children of the tower.
void TowerGame::onCollisionBegan(const core::Contact& contact) {
    if (fallen_ || cleared_ || !contact.gameObject) return;
    // Any block of the tower counts, braces included.
    if (contact.gameObject->parent() == &tower->gameObject() && hasStoodHigh(*contact.gameObject)) fall();
}

// Callers check fallen_ and cleared_ first, so this runs once per scene. lastMove_ is empty when
// no block was pressed before the fall.
void TowerGame::fall() {
    fallen_ = true;
    core::log::info("Tower fell");
    shell::playSound("tower_fall");
    shell::shakeCamera(1.5f, 0.5f);
    fellReason->setText(lastMove_.empty() ? "It fell on its own." : lastMove_ + " brought it down.");
    fellStars->setText(starRow(stars_));
    if (fellNext) fellNext->setActive(stars_ > 0);
    light(lastMoved_.getOrNull(), kBlamed);
    fellPanel->setActive(true);
}

// The words are made now, while the block's position still tells where it was taken from;
// PlaceOnTop calls this before it starts the move. Restoring the hint also removes a brace's
// answer. At layerHeight 0.5, x = -0.6 is left, 0 is middle and 0.6 is right.
void TowerGame::noteMove(core::GameObject& block, bool placed) {
    lastMoved_ = &block;
    if (hintText) hintText->setText(instructions_);
    float x = block.transform().localPosition().x;
    int side = x < -layerHeight ? 0 : (x > layerHeight ? 2 : 1);
    // The camera looks along +z, so the tower's -x side is the screen's left.
    std::string which = std::string("the ") + kSides[side] + " block of the " + ordinal(layerOf(block) + 1) + " layer";
    lastMove_ = placed ? "Moving " + which + " to the top" : "Pulling " + which;
}

// Leaves lastMoved_ alone, so a refused tap is not blamed for a later fall.
void TowerGame::refuse(core::GameObject& block) {
    if (fallen_ || cleared_) return;
    light(&block, kRefusedFlash);
    flashLeft_ = kFlashSeconds;
    if (hintText) hintText->setText("That block is a brace: it holds the tower up. Tap a block whose end faces you.");
    if (auto* haptics = core::engine().findFirst<core::HapticsController>()) haptics->lightImpact();
    refuseSound->play();
}

// One block at a time wears a tint; the one before gets its own colour back.
void TowerGame::light(core::GameObject* block, core::Color tint) {
    // The old colour must go back before the new one is read: lighting the same block twice would
    // otherwise save a tinted colour as its own and multiply the tints.
    if (lit_) {
        if (auto* renderer = lit_->getComponent<core::MeshRenderer>()) renderer->material().color = litOwnColor_;
    }
    lit_ = {};
    if (!block) return;
    auto* renderer = block->getComponent<core::MeshRenderer>();
    if (!renderer) return;
    lit_ = block;
    litOwnColor_ = renderer->material().color;
    renderer->material().color = litOwnColor_ * tint;
}

void TowerGame::TryAgain() { core::engine().loadScene(core::engine().activeSceneIndex()); }

// The level is stored before the reload because onStarted reads it back from the settings.
void TowerGame::NextLevel() {
    core::settings().setInt(kLevelKey, level_ + 1);
    TryAgain();
}

void TowerGame::describe(core::TypeBuilder<TowerGame>& t) {
    t.field("tower", &TowerGame::tower)
        .field("heightText", &TowerGame::heightText)
        .field("bestText", &TowerGame::bestText)
        .field("fellPanel", &TowerGame::fellPanel)
        .field("placeButton", &TowerGame::placeButton)
        .field("layerHeight", &TowerGame::layerHeight)
        .field("levelText", &TowerGame::levelText)
        .field("goalText", &TowerGame::goalText)
        .field("hintText", &TowerGame::hintText)
        .field("fellReason", &TowerGame::fellReason)
        .field("fellStars", &TowerGame::fellStars)
        .field("fellNext", &TowerGame::fellNext)
        .field("clearedPanel", &TowerGame::clearedPanel)
        .field("clearedTitle", &TowerGame::clearedTitle)
        .field("clearedStars", &TowerGame::clearedStars)
        .field("refuseSound", &TowerGame::refuseSound)
        .field("firstLayers", &TowerGame::firstLayers)
        .field("layersPerLevel", &TowerGame::layersPerLevel)
        .field("mostLayers", &TowerGame::mostLayers)
        .op("TryAgain", &TowerGame::TryAgain)
        .op("NextLevel", &TowerGame::NextLevel);
}

SNACKBOX_REGISTER(TowerGame, "TowerGame");
