#pragma once

#include <string>

#include <glm/vec2.hpp>

struct ImDrawList;

// The pictures of the shop's entries, drawn from simple shapes by their sprite names: the carry
// limit ("icon_capacity") as a stack of batteries, the cashier ("icon_cashier") and its speed
// ("icon_cashier_speed"), a helper ("icon_helper"), the helpers' capacity
// ("icon_helpers_capacity") and speed ("icon_helpers_speed"), the repairer ("icon_repairer");
// the plants a hire may wait for, a solar field ("icon_solar_field") and a windmill
// ("icon_windmill"); and a padlock ("icon_lock"), without a tile, to lay over another picture.
// Any other name gets a plain tile. `alpha` fades the whole picture.
void PaintShopIcon(ImDrawList& list, const std::string& name, glm::vec2 min, glm::vec2 max,
                   float alpha);
// A check mark in a green disc, and a cross in a disc of the given colour.
void PaintCheckMark(ImDrawList& list, glm::vec2 min, glm::vec2 max, float alpha);
void PaintCross(ImDrawList& list, glm::vec2 min, glm::vec2 max, unsigned int discColor,
                float alpha);
