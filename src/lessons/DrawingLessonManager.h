#pragma once

#include "core/SceneController.h"
#include "drawing/DrawManager.h"

namespace sseugi {

// The lesson scene while it is only its drawing phase: the current character is written six
// times, and finishing it completes the character (or, in review, goes back to the bookmark).
class DrawingLessonManager : public SceneController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::DrawManager* DrawPanel READ drawPanel CONSTANT)

public:
    explicit DrawingLessonManager(QObject* parent = nullptr);
    ~DrawingLessonManager() override;

    DrawManager* drawPanel() const { return m_drawPanel; }
    void OnPhaseComplete();

protected:
    void Start() override;

private:
    void initCurrentCharacter();

    Node* m_nodes = nullptr;
    DrawManager* m_drawPanel = nullptr;
};

} // namespace sseugi
