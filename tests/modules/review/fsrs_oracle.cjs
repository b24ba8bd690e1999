// Runs review histories through ts-fsrs and prints the card after every answer, for the
// scheduler test that holds our FSRS to it.
//   node fsrs_oracle.cjs TS_FSRS_FOLDER HISTORIES_JSON
// HISTORIES_JSON: [{"start": ms, "steps": [[ms, grade], ...]}, ...], each step the moment of an
// answer and its grade (1-4). Prints one JSON array per history, each entry
// [state, due ms, stability, difficulty, scheduled days, learning step, lapses].
"use strict";
const fs = require("fs");
const { fsrs, createEmptyCard } = require(process.argv[2]);

const scheduler = fsrs(); // the default parameters, retention 0.9, no fuzz
const histories = JSON.parse(fs.readFileSync(process.argv[3], "utf8"));
const out = [];
for (const history of histories) {
  let card = createEmptyCard(new Date(history.start));
  const cards = [];
  for (const [at, grade] of history.steps) {
    card = scheduler.next(card, new Date(at), grade).card;
    cards.push([card.state, card.due.getTime(), card.stability, card.difficulty, card.scheduled_days,
                card.learning_steps, card.lapses]);
  }
  out.push(cards);
}
process.stdout.write(JSON.stringify(out));
