/*
 * Turns the puzzle's level XML into plain values and settles the ring counts before play begins.
 * Load walks the sections in turn and then checks each level, so a kept count lies between 1 and
 * the number of places, and code that indexes places by ring number relies on that. Load appends
 * to its lists and so expects a fresh record. Shuffle may follow as often as wanted, since it only
 * permutes places and looks.
 */
#include "puzzles/waterring/WaterRingData.h"

#include "bwlib/geom.h"
#include "bwlib/xml.h"
#include "toolkit/NumericFunctions.h"

namespace {

// A missing level or element gives an empty string, so Load needs no null checks of its own.
str Attribute(TXmlNode* level, const char* element, const char* attribute)
{
    TXmlNode* node = level ? level->GetChild(element) : nullptr;
    return node ? node->GetAttribute(attribute) : str();
}

// Every child element of the section, whatever its name, in file order.
std::vector<TXmlNode*> Children(TXmlNode* level, const char* section)
{
    std::vector<TXmlNode*> children;
    TXmlNode* node = level ? level->GetChild(section) : nullptr;
    if (!node) return children;
    node->ResetChildren();
    while (TXmlNode* child = node->GetNextChild()) children.push_back(child);
    return children;
}

// Reads from a copy, because filling the list from itself would overwrite entries still to be
// read. With the order 2, 0, 1 the list a, b, c becomes c, a, b.
template <class T>
void Reorder(std::vector<T>& list)
{
    const std::vector<int> order = MakeShuffledRange(static_cast<int>(list.size()), 0);
    std::vector<T> old = list;
    for (size_t k = 0; k < order.size(); ++k) list[k] = old[order[k]];
}

}  // namespace

void WaterRingData::Load(TXmlNode* level)
{
    for (TXmlNode* node : Children(level, "RingPosList"))
        positions.push_back(RingPos{BwClampCoordf(node->GetAttribute("posX").to_float()), BwClampCoordf(node->GetAttribute("posY").to_float())});
    for (TXmlNode* node : Children(level, "RingsInfo"))
        ringLooks.emplace_back(node->GetAttribute("animPath"), node->GetAttribute("soundPath"));
    onceAnimPath = Attribute(level, "UniformRipleOnceAnim", "path");
    repeatAnimPath = Attribute(level, "UniformRipleRepeatAnim", "path");
    clickableImagePath = Attribute(level, "ClickableImage", "path");
    incorrectSoundPath = Attribute(level, "IncorrectRippleClick", "soundPath");
    victorySoundPath = Attribute(level, "Victory", "soundPath");
    failureSoundPath = Attribute(level, "Failure", "soundPath");
    numChances = Attribute(level, "NumChances", "num").to_int();
    levelEndParticlesX = BwClampCoordf(Attribute(level, "LevelEndParticles", "posX").to_float());
    levelEndParticlesY = BwClampCoordf(Attribute(level, "LevelEndParticles", "posY").to_float());
    calledTargetModule = Attribute(level, "CalledTargetModule", "name");

    const int places = static_cast<int>(positions.size());
    if (ringLooks.empty()) problems.push_back("no ring looks in RingsInfo: no level can be played");
    if (places == 0) problems.push_back("no places in RingPosList: no level can be played");
    int index = 0;
    // The index counts dropped levels too, so a message names the level's place in the file, from
    // 1. On 5 places the counts 3, 0, 9 leave numRipples as 3, 5, with a line each for levels 2
    // and 3.
    for (TXmlNode* node : Children(level, "Levels")) {
        int n = node->GetAttribute("numRipples").to_int();
        ++index;
        if (ringLooks.empty() || places == 0) continue;
        if (n <= 0) {
            problems.push_back(str::format("level %d has no rings: left out", index));
            continue;
        }
        if (n > places) {
            problems.push_back(str::format("level %d asks for %d rings on %d places: %d rings", index, n, places,
                                           places));
            n = places;
        }
        numRipples.push_back(n);
    }
    if (numChances < 1) {
        problems.push_back("NumChances below 1: 1 chance");
        numChances = 1;
    }
}

// A look moves as a whole pair, so an animation keeps its sound. The order of the levels is not
// touched.
void WaterRingData::Shuffle()
{
    Reorder(positions);
    Reorder(ringLooks);
}
