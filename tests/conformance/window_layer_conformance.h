// The event and property rules every window layer must keep, written once against the
// window-layer interface. A layer joins by giving a LayerUnderTest: a fresh layer with both
// layouts registered, a way to let it handle what it has queued, and the user's own acts
// done the way its users do them (real mouse and key input where it has any).
//
//   INSTANTIATE_TEST_SUITE_P(Qt, WindowLayerConformance, ::testing::Values(makeQtLayer));
#pragma once

#include "runtime/events.h"
#include "ui/window_layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace conformance {

class LayerUnderTest {
public:
    virtual ~LayerUnderTest() = default;
    virtual ui::WindowLayer& layer() = 0;
    // Handles what the layer has queued (deferred deletions, posted messages); bounded.
    virtual void settle() = 0;
    // The user clicks a row of a report list view.
    virtual void clickRow(rt::WindowId window, std::string_view control, int row) = 0;
    // The user picks an item of a combo box's dropped list.
    virtual void pickItem(rt::WindowId window, std::string_view control, int item) = 0;
    // The user double-clicks a label.
    virtual void doubleClick(rt::WindowId window, std::string_view control) = 0;
};

using LayerFactory = std::function<std::unique_ptr<LayerUnderTest>()>;

class WindowLayerConformance : public ::testing::TestWithParam<LayerFactory> {
protected:
    struct Raised {
        rt::WindowId window;
        std::string control;
        rt::Event event;
        bool operator==(const Raised&) const = default;
    };

    void SetUp() override;
    void TearDown() override;

    rt::WindowOps& ops() { return m_under->layer().ops(); }
    // Runs for every event after it has been recorded.
    void onEvent(std::function<void(const Raised&)> handler) { m_handler = std::move(handler); }
    int count(rt::WindowId window, std::string_view control, rt::Event event) const;
    std::vector<Raised> windowEvents(rt::WindowId window) const;

    std::unique_ptr<LayerUnderTest> m_under;
    std::vector<Raised> m_raised;
    std::function<void(const Raised&)> m_handler;
};

}  // namespace conformance
