/*
 * Shows the lost game by sending the activation message and zooming in the picture that Init
 * prepared.
 */
#include "puzzles/frame/GameOverPopup.h"

#include "core/GameScript.h"

void GameOverPopup::Init(const str& modalScript)
{
    popup.Init("gameOverDialog", "HiddenObject/UI/background/popup", 400, 300, modalScript);
}

void GameOverPopup::Open()
{
    SendGameMessage("gameOverDialogActivate");
    popup.StartZoomIn();
}
