#pragma once

#include "platform/component.h"

// The player's walking interactions with every site. Its trigger reactions come with the player.
class PlayerInteractionController : public platform::Component {};
