#pragma once

// Whether a listener also hears snapshots in which only the metadata (the
// from-cache flag) changed.
enum class MetadataChanges { Exclude, Include };
