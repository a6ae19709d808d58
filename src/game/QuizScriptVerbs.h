#pragma once
// The test-script commands of the quiz (docs/scripts.md):
//   answer right|wrong     taps the right (or a wrong) choice of the question shown
//   take plain|double      takes the reward of the reward or fail pop-up shown, plainly or through
//                          the video
//   expect-kind KIND       fails unless the question shown is of that kind (1 explanation, 2
//                          picture, 3 poem line)
// A script need not know the answer table to play: the quiz tells it which choice is which.

struct QuizScriptVerbs {
  static void Register();
};
