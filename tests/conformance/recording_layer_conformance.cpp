// The recording layer of the headless behaviour tests keeps the same rules as the real
// window layers, or those tests would prove nothing.
#include "tests/conformance/window_layer_conformance.h"
#include "tests/support/recording_layer.h"

namespace {

class RecordingLayerUnderTest final : public conformance::LayerUnderTest {
public:
    ui::WindowLayer& layer() override { return m_layer; }
    void settle() override {}
    void clickRow(rt::WindowId window, std::string_view control, int row) override
    {
        m_layer.focusRow(window, control, row);
    }
    void pickItem(rt::WindowId window, std::string_view control, int item) override
    {
        m_layer.pickItem(window, control, item);
    }
    void doubleClick(rt::WindowId window, std::string_view control) override
    {
        m_layer.raise(window, control, rt::Event::DoubleClicked);
    }

private:
    test::RecordingLayer m_layer;
};

std::unique_ptr<conformance::LayerUnderTest> makeRecordingLayer()
{
    return std::make_unique<RecordingLayerUnderTest>();
}

}  // namespace

using conformance::WindowLayerConformance;
INSTANTIATE_TEST_SUITE_P(Recording, WindowLayerConformance, ::testing::Values(makeRecordingLayer));
