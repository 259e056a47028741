#pragma once

// The base of the screens' view models; it holds nothing of its own.
class BaseViewModel {
public:
    BaseViewModel() = default;
    virtual ~BaseViewModel() = default;
};
