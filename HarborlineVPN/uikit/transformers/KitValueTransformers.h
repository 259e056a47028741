#pragma once

#include "AssetCatalog.h"
#include "Clock.h"
#include "ValueTransformerRegistry.h"

// The kit's transformers under the names the screens bind them by:
// "PingLabelValueTransformer", "VpnStateTextTransformer",
// "ServerNameValueTransformer", "SupportButtonEnableValueTransformer",
// "VpnStateImageTransformer", "TimeAgoValueTransformer",
// "AddonDateTransformer", "CountriesEmptyValueTransformer",
// "CountriesNotEmptyValueTransformer", "FlagIdImageValueTransformer",
// "FavoriteImageValueTransformer". The image transformers draw from
// `catalog`, the relative dates count from `clock`'s today; both must
// outlive the registrations.
void registerKitValueTransformers(ValueTransformerRegistry& registry = ValueTransformerRegistry::shared(),
                                  const AssetCatalog& catalog = AssetCatalog::main(),
                                  Clock& clock = Clock::defaultClock());
