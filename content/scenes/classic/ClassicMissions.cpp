/*
 * Holds the mission table as fixed data and maps a species to the name of its animal prefab. The
 * table is built once, on first use, and handed out by constant reference, so callers share one
 * copy that stays valid between calls.
 */
#include "content/scenes/classic/ClassicMissions.h"

namespace hunt::content::scenes {
namespace {

using A = LevelManager::Animaltype;

// Fills a Mission from positional values so that a table row fits on a line or two. The flags at
// the end are timer, bar and rateUs, in that order.
LevelManager::Mission M(const char* text, int targets, A species, bool timer, bool bar, bool rateUs = false) {
    LevelManager::Mission m;
    m.briefing = text;
    m.targets = targets;
    m.species = species;
    m.timer = timer;
    // Written only when true; otherwise the field keeps the default that Mission gives it.
    if (bar) {
        m.bar = true;
    }
    m.rateUs = rateUs;
    return m;
}

} // namespace

const std::vector<ClassicMissions::Row>& ClassicMissions::Rows() {
    // After the mission come the time limit and the prey flag. Mission 3, at index 2, asks for
    // four deer with timer and bar, 150 seconds and no prey. Timed rows have a limit above zero
    // and untimed ones hold 0, so change the two together. The menu creates its buttons with a
    // fixed loop from 1 to 20, so a different number of rows needs a change there too.
    static const std::vector<Row> rows{
        {M("Hunt down two Deers to complete the level.", 2, A::Deer, false, false), 0.0f, false},
        {M("Hunt Two Ibex to complete the Level. ", 2, A::Goat, false, false), 0.0f, false},
        {M("Hunt down Four Deers within time.", 4, A::Deer, true, true), 150.0f, false},
        {M("Hunt down Four Ibex within given time.", 4, A::Goat, true, true), 150.0f, false},
        {M("Hunt down two Lions to Complete Level.", 2, A::Lion, false, true, true), 0.0f, false},
        {M("Hunt down Bears by shooting.", 2, A::Bear, false, true, true), 0.0f, false},
        {M("Hunt Down Two Lion to save Prey.", 2, A::Lion, false, false), 0.0f, true},
        {M("Hunt Down 2 Bears to save prey.", 2, A::Bear, false, false, true), 0.0f, true},
        {M("Hunt Down 4 Lions within Time.", 4, A::Lion, true, true), 160.0f, false},
        {M("Hunt Down Four Bears within Time. ", 4, A::Bear, true, true), 160.0f, false},
        {M("Hunt Down Three Crocodile by Shooting. ", 3, A::Crocodile, false, true, true), 0.0f, false},
        {M("Hunt Down Two Bears by Shooting. ", 2, A::Bear, false, true), 0.0f, false},
        {M("Hunt Down Crocodile to save prey. ", 1, A::Crocodile, false, false), 0.0f, true},
        {M("Hunt Down Three Ibex within time. ", 3, A::Goat, true, true, true), 140.0f, false},
        {M("Hunt Down Five Crocodile within Time.", 5, A::Crocodile, true, true), 180.0f, false},
        {M("Protect Deer From Lions Within And Manage To Avoid Crocodile.", 2, A::Lion, false, true), 0.0f,
         true},
        {M("Hunt Down Four Crocodile by Shooting and Save Prey.", 4, A::Crocodile, true, true, true), 180.0f,
         true},
        {M("Hunt Down Six Deers within Time to Complete The Level.", 6, A::Deer, true, true), 200.0f, false},
        {M("Locate Three Bears to Save Prey, Keep Yourself Safe from wild Animals.", 3, A::Bear, true, true),
         180.0f, true},
        {M("There are Six Crocodile around there, Eliminate all Targets and Avoid Wild Animals", 6,
           A::Crocodile, true, true, true),
         220.0f, false},
    };
    return rows;
}

std::string ClassicMissions::AnimalPrefab(LevelManager::Animaltype species) {
    switch (species) {
    case A::Deer:
        return "Classic_Deer";
    case A::Lion:
        return "Classic_Lion";
    // Goat is the species the briefings call Ibex, and the prefab follows the briefing's word.
    case A::Goat:
        return "Classic_Ibex";
    case A::Bear:
        return "Classic_Bear";
    case A::Crocodile:
        return "Classic_Crocodile";
    }
    // Reached only by a value outside the five listed species, which then falls back to the deer.
    return "Classic_Deer";
}

} // namespace hunt::content::scenes
