// The sentence of every voice line, as it is spoken: the file names are
// the sentences as the game names them, their spelling put right here (the
// same sentences the voice was recorded from).
#include <string>
#include <utility>
#include <vector>

#include "toolkit/CaptionBar.h"

namespace {
using Line = std::pair<const char*, const char*>;

// Each pair holds a file name and the sentence to show for it. The first half has to match the
// name captionSentence receives byte for byte, odd spelling and double spaces included, because
// whole strings are compared. Tidying "let's feed them the food  they want.mp3" to a single space
// here would make the lookup miss, and the caption would fall back to the bare file name. Put
// spelling right in the second half only.
const std::vector<Line>& lines() {
    // Built on the first call and kept until the program ends, so both readers below share one
    // copy. Order counts twice: captionedLines lists the files in it, and the first match wins if
    // a name is entered twice.
    static const std::vector<Line> table = {
        {"WHISKERWELL.mp3", "Whiskerwell!"},
        {"oh what a mess use all the tools to cleaning him up.mp3",
         "Oh, what a mess! Use all the tools to clean him up."},
        {"come here my sweety.mp3", "Come here, my sweetie."},
        {"let's feed them the food  they want.mp3", "Let's feed them the food they want."},
        {"ow dear he need some help.mp3", "Oh dear, he needs some help."},
        {"watchout for the top bar to mainain the speed.mp3",
         "Watch out for the top bar to maintain the speed."},
        {"make him jump by tapping on the trampolline.mp3",
         "Make him jump by tapping on the trampoline."},
        {"its dressup time pick your favourite one.mp3",
         "It's dress-up time! Pick your favourite one."},
        {"choose the one you like.mp3", "Choose the one you like."},
        {"You were of great help,Thank you so much.mp3",
         "You were of great help. Thank you so much!"},
        {"lovely.mp3", "Lovely!"},
        {"you are a genious.mp3", "You are a genius!"},
        {"amazing work.mp3", "Amazing work!"},
        {"excellent job.mp3", "Excellent job!"},
        {"fantastic.mp3", "Fantastic!"},
        {"great.mp3", "Great!"},
        {"perfect.mp3", "Perfect!"},
        {"welldone.mp3", "Well done!"},
        {"thats perfect.mp3", "That's perfect!"},
        {"good going.mp3", "Good going!"},
        {"ow thats cleaver.mp3", "Oh, that's clever!"},
        {"wonderful job.mp3", "Wonderful job!"},
        {"wow you are doing fine.mp3", "Wow, you are doing fine!"},
        {"terrific.mp3", "Terrific!"},
        {"thats wonderful.mp3", "That's wonderful!"},
        {"supercool.mp3", "Super cool!"},
        {"hey thats suits me.mp3", "Hey, that suits me!"},
        {"thats fabulous.mp3", "That's fabulous!"},
        {"very stylish.mp3", "Very stylish!"},
        {"thats beautiful.mp3", "That's beautiful!"},
        {"marvellous.mp3", "Marvellous!"},
        {"use the tweezer to remove those leaves.mp3", "Use the tweezers to remove those leaves."},
        {"time to brush the hair.mp3", "Time to brush the hair."},
        {"apply the soap.mp3", "Apply the soap."},
        {"time for a shower.mp3", "Time for a shower."},
        {"let's dry him up.mp3", "Let's dry him up."},
        {"use a cutter to cut the nails.mp3", "Use a cutter to cut the nails."},
        {"use scissor to shape up the hair.mp3", "Use scissors to shape up the hair."},
        {"ow kill those germs.mp3", "Oh, kill those germs!"},
        {"lets measure the height adjust the slider  by pressing stop.mp3",
         "Let's measure the height. Adjust the slider by pressing stop."},
        {"use the wiat machine to check the wait.mp3",
         "Use the weight machine to check the weight."},
        {"check tha temperature useing thermometer.mp3",
         "Check the temperature using the thermometer."},
        {"use the stethoscope to check the heart beat.mp3",
         "Use the stethoscope to check the heartbeat."},
        {"we need to check your eyes.mp3", "We need to check your eyes."},
        {"time for an xray.mp3", "Time for an X-ray."},
        {"need eye drops.mp3", "Need eye drops."},
        {"ha ha so heavy.mp3", "Ha ha, so heavy!"},
        {"match the food items with  their shape.mp3", "Match the food items with their shape."},
        {"match the food items with  their shadow.mp3", "Match the food items with their shadow."},
        {"time for nose check up.mp3", "Time for a nose check-up."},
        {"use the spray to clean the nose.mp3", "Use the spray to clean the nose."},
        {"use the laser to get rid of them.mp3", "Use the laser to get rid of them."},
        {"use the dropper.mp3", "Use the dropper."},
        {"use the cotton bud to clean the nose.mp3", "Use the cotton bud to clean the nose."},
        {"trim those unwanted hair.mp3", "Trim those unwanted hairs."},
        {"use the twizzer to get rid of bugs.mp3", "Use the tweezers to get rid of bugs."},
        {"to controll the speed press left and right.mp3",
         "To control the speed, press left and right."},
        {"pick a beautiful dress.mp3", "Pick a beautiful dress."},
        {"choose a fancy collar.mp3", "Choose a fancy collar."},
        {"select a suitable hat.mp3", "Select a suitable hat."},
        {"choose some funcky glasses.mp3", "Choose some funky glasses."},
    };
    return table;
}
}  // namespace

// CaptionBar::add asks once for each caption, so walking the table from the top is cheap enough.
// Case matters: "lovely.mp3" gives "Lovely!", while "Lovely.mp3" is not found and becomes
// "Lovely".
std::string captionSentence(const std::string& file) {
    for (const Line& l : lines())
        if (file == l.first) return l.second;
    const std::string ext = ".mp3";
    // The length must be greater than four, not equal: ".mp3" alone then stays whole instead of
    // giving an empty caption, and for shorter names the unsigned subtraction would wrap round.
    // With "hello.mp3", nine characters, the ending is compared from position 5 and the first five
    // are kept, "hello".
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size());
    // Names without a lower-case ".mp3" ending come back whole, and an empty name gives an empty
    // sentence.
    return file;
}

const std::vector<std::string>& captionedLines() {
    // The lambda runs on the first call only; later callers get the same vector, and the reference
    // stays good until the program ends.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all;
        // Copies the file half alone, in table order, so a new table entry turns up here with no
        // second list to keep.
        for (const Line& l : lines()) all.push_back(l.first);
        return all;
    }();
    return files;
}
