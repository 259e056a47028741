#pragma once

#include "DocumentSnapshot.h"

// One change of a collection between two snapshots: a document added,
// modified or removed, with the document as it is now (as it was last, for
// a removal).
class DocumentChange {
public:
    // The ordinals are fixed: added 0, modified 1, removed 2.
    enum class Type { Added = 0, Modified = 1, Removed = 2 };

    DocumentChange(Type type, DocumentSnapshot document) : m_type(type), m_document(std::move(document)) {}

    Type type() const { return m_type; }
    const DocumentSnapshot& document() const { return m_document; }

    bool operator==(const DocumentChange& other) const = default;

private:
    Type m_type;
    DocumentSnapshot m_document;
};
