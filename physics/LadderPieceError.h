#pragma once

#include "app/exceptions/KeshException.h"

// The refusal of a collision piece that is no ladder: it lacks a climb, top or bottom face,
// or its top or bottom face does not share two corners with the climb face.
class LadderPieceError : public FileNotMatchException {
public:
    LadderPieceError()
    {
        SetRequiredType("MDL");
        locate = "ModelToolkit::LoadLadderCollider";
        descript = "a ladder piece needs a climb face, a top face and a bottom face, each of the last two "
                   "sharing two corners with the climb face";
    }
};
