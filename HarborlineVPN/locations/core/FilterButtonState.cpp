#include "FilterButtonState.h"

#include <L10n.h>

FilterButtonState FilterButtonState::forP2P(bool on) {
    if (!on)
        return {L10n::text("locations.filter"), L10n::text("locations.filter"), QString(), false};
    return {L10n::text("locations.filter.p2p.title"), L10n::text("locations.filter.p2p.accessible"),
            L10n::text("locations.filter.p2p.on"), true};
}
