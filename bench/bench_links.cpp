// One frame of a label's link colours, with and without a rainbow link: the effect's step (the
// text again, the colours, the wave) and, for the rainbow, the wave's vertices written for the
// scene graph. A label with only fixed-colour links or none pays for the step alone.
#include "BenchTiming.h"

#include "platform/Node.h"
#include "widgets/LinkColourEffect.h"
#include "widgets/LinkWaveText.h"

#include <QGuiApplication>
#include <cstdio>
#include <vector>

using namespace sseugi;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString words = QStringLiteral(
        "Ian stands up straight, one standing bar from head to toe, and smiles so wide that out "
        "comes an i: eee! ");
    struct Case {
        const char* name;
        QString markup;
    };
    const Case cases[] = {
        {"plain text", words + words},
        {"a \"v\" link", words + QStringLiteral(R"(<link="v">the standing bar</link> )") + words},
        {"a rainbow link",
         words + QStringLiteral(R"(<link="rainbow">the standing bar</link> )") + words},
    };
    QFont font;
    font.setPixelSize(30);
    std::printf("%-16s %10s %12s %10s\n", "label", "step us", "wave pts", "fill us");
    for (const Case& c : cases) {
        LabelNode label;
        label.setText(c.markup);
        LinkColourEffect fx;
        fx.setTextComponent(&label);
        WaveMesh wave;
        std::vector<QSGGeometry::ColoredPoint2D> points;
        if (fx.hasRainbow()) {
            wave.layout(label.displayText(), fx.mesh(), font, 600, Qt::AlignLeft);
            fx.setVertexBasePositions(wave.basePositions(fx.mesh().vertexCount()));
            points.resize(size_t(wave.pointCount()));
        }
        double t = 0;
        const double step = bench::TimePerCall(300, [&] { fx.step(t += 1.0 / 60); }) * 1000;
        const double fill =
            points.empty() ? 0
                           : bench::TimePerCall(300, [&] { wave.fill(fx, points.data()); }) * 1000;
        std::printf("%-16s %10.1f %12d %10.1f\n", c.name, step, wave.pointCount(), fill);
    }
    return 0;
}
