import QtQuick
import Sseugi

PagedScreen {
    tagPrefix: "BONUS_PAGE"
    finishTag: "BTN_FINISH"
    controller: BonusLessonManager { pageCount: 3 }
}
