// The download-count badge of the main screen's tabs and folder rows, and the star cells of a
// song row's best score.
#pragma once

#include "base/core/YRect.h"

class CYCanvas;
class CYDrawable;

// Draws count ("%d") on the face: as high as the text and as wide as the larger of the text's
// width and height, with its top at top and its left edge at x (or its right edge at x when
// rightAligned). Nothing for a count of 0 or below or without a text drawable. The badge's
// rectangle goes to drawn when given (left empty when nothing is drawn).
void DrawCountBadge(CYCanvas* canvas, CYDrawable* face, CYDrawable* text, int count, int x, int top,
                    bool rightAligned, YRect* drawn);

// The five star cells (0 empty, 1 half, 2 full) for a best score; the score is clamped to 0-100
// first, so a huge value read from the user data stays defined.
void StarCellsForScore(float bestScore, int cells[5]);
