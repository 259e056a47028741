#pragma once

// Errors of the entity operations that work in the shared context.
enum class CoreDataServiceErrors {
    // The store has no table for the entity asked for (no store could be
    // opened).
    EntityDescriptionIsNil,
};
