#pragma once

// What the password sign-in model asks of the screen that owns it.
class LoginModelDelegate {
public:
    virtual ~LoginModelDelegate() = default;

    // Show the VPN-account picker; its choice comes back to the screen.
    virtual void showAccountPicker() = 0;
    // A request starts (true) or has ended (false): the screen disables its
    // sign-in controls while one runs.
    virtual void setRequestState(bool inProcess) = 0;
};
