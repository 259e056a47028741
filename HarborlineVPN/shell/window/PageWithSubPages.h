#pragma once

// A tab page that leads on to screens of its own (the location list to a
// country's cities, the dashboard to its notifications and troubleshooting).
// The screen container sends it back to the screen it opens on when the
// window asks for that page's first screen (PageRouting).
class PageWithSubPages {
public:
    virtual ~PageWithSubPages() = default;

    // Shows the screen the page opens on; what that screen holds stays.
    virtual void showFirstScreen() = 0;

protected:
    PageWithSubPages() = default;
    PageWithSubPages(const PageWithSubPages&) = default;
    PageWithSubPages& operator=(const PageWithSubPages&) = default;
};
