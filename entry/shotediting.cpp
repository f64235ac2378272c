/*
 * Rebuilds one stage of a competitor's record from the shots held in memory, copying over no shots
 * of the other stage.
 */
#include "shotediting.h"

Shooter recordForRewrite(const Shooter &current, Stage stage)
{
    Shooter record;
    record.setStartNumber(current.startNumber());
    record.setDiscipline(current.discipline());
    for (const Shot &shot : current.shots(stage)) {
        if (stage == Stage::Final)
            record.addFinalShot(shot.value, shot.xPos, shot.yPos);
        else
            record.addShot(shot.value, shot.xPos, shot.yPos);
    }
    return record;
}
