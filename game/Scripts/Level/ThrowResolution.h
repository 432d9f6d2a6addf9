#pragma once
#include <vector>

namespace kv::quill::gametemplate::level {

// What one landed ball does to the board, decided before anything is animated. The scene routine plays it
// out in this order: paint, then either the recolour wave of PreMergeGroup and a feed, or (a blast) the
// feed or a colour-0 ball, the wave of Group, the blast of Group, the wait, the release of Group and of
// FallObject, the scroll and the stars.
struct ThrowResolution {
    // A dropped island: the candidate it was found from (which loses its wall flags) and its members in
    // the order they were collected.
    struct Island {
        int StartUid = -1;
        std::vector<int> Members;
    };

    int Column = 0;
    int LandedUid = -1;
    int BallColorId = -1;
    // False when the ball landed on a slot without a piece: nothing is painted and nothing blasts.
    bool IsLandedLive = false;

    // The landed slot's group before painting, in search order: it takes the ball's colour, and without a
    // blast it is the group the recolour wave runs over.
    std::vector<int> PreMergeGroup;

    // The painted group, merged with the ball-coloured pieces it touches, reaches both walls.
    bool IsBlast = false;
    // The merged group in search order: the wave, the blast and the release all run over it (blast only).
    std::vector<int> Group;
    // The wall flags of each Group member while its side lamp is lit, in Group order.
    std::vector<char> GroupIsLeft;
    std::vector<char> GroupIsRight;
    // The anchor: an island above the group stays only when its region reaches this slot. -1 without a
    // blast; it may lie beyond the board, and then everything drops.
    int MaxUid = -1;
    // Dropped islands, in the order they were found (ascending start uid).
    std::vector<Island> Islands;
    // Every dropped slot, islands one after the other: the order the pieces are released in.
    std::vector<int> FallObject;
    // The lowest dropped uid, or the lowest blasted one when nothing dropped; the scroll's start row.
    int MinUid = -1;
    // Blasted plus dropped pieces: what the star reward is counted from.
    int StarValue = 0;
    // Game seconds from the end of the wave to the release of the blasted and dropped pieces.
    float PostBlastWait = 0.0f;

    // A live slot remains after the throw: the next ball is fed (after a blast, otherwise a ball of colour 0
    // is made) and the level is not complete.
    bool IsAnyLiveLeft = false;
    bool IsLevelComplete() const { return !IsAnyLiveLeft; }
};

}  // namespace kv::quill::gametemplate::level
