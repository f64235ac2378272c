#ifndef FINALGROUPS_H
#define FINALGROUPS_H

// A final is shot in two series of three or five shots, then in single shots
// between which the last-placed is eliminated every second shot: after the
// series the shots are grouped in pairs. The shots table, the totals and the
// final sheet all group a final this way. Shot indexes count from 0.

// Finals are scored in tenths, whatever the match scoring.
constexpr int finalScoring = 1;

// The scoring machine is asked for one shot per target: every final shot is
// fired at a target of its own.
constexpr int finalShotsPerTarget = 1;

// The groups of a complete final (two series, then seven pairs).
constexpr int finalGroupCount = 9;

int finalSeriesLength(bool threeShotsFinal);

// The group of final shot u.
int finalGroup(int shotIndex, int seriesLength);

// The index of the first shot of a group and how many shots it holds.
int finalGroupStart(int group, int seriesLength);
int finalGroupSize(int group, int seriesLength);

#endif // FINALGROUPS_H
