#include "app/page_hooks.h"

#include "app/screen_state.h"

#include <QJsonDocument>

#include <emscripten.h>
#include <emscripten/bind.h>

#include <string>

namespace zukei {

namespace {

// The page's functions are free functions of the module: this is the shell they read, set
// while a PageHooks lives.
const Shell* hooked = nullptr;

std::string compact(const QJsonDocument& document)
{
    return document.toJson(QJsonDocument::Compact).toStdString();
}

std::string screen_state_json()
{
    return hooked ? compact(QJsonDocument(shown_screen_state(*hooked))) : std::string("null");
}

std::string frame_costs_json()
{
    return hooked ? compact(QJsonDocument(frame_costs(*hooked))) : std::string("[]");
}

} // namespace

EMSCRIPTEN_BINDINGS(zukei_page)
{
    emscripten::function("zukeiScreenStateJson", &screen_state_json);
    emscripten::function("zukeiFrameCostsJson", &frame_costs_json);
}

PageHooks::PageHooks(const Shell& shell)
{
    hooked = &shell;
    // clang-format off
    EM_ASM({
        window.zukeiScreen = function() { return JSON.parse(Module.zukeiScreenStateJson()); };
        window.zukeiFrameCosts = function() { return JSON.parse(Module.zukeiFrameCostsJson()); };
    });
    // clang-format on
}

PageHooks::~PageHooks()
{
    hooked = nullptr;
    EM_ASM({
        delete window.zukeiScreen;
        delete window.zukeiFrameCosts;
    });
}

} // namespace zukei
