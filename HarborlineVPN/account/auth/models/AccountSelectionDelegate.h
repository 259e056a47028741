#pragma once

#include "VPNAccount.h"

// What the account picker tells its presenter.
class AccountSelectionDelegate {
public:
    virtual ~AccountSelectionDelegate() = default;

    // The user confirmed this account.
    virtual void didSelect(const VPNAccount& account) = 0;
    virtual void didCancelSelection() = 0;
};
