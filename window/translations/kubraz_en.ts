<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>Commands</name>
    <message>
        <source>krok vpřed</source>
        <extracomment>A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.</extracomment>
        <translation>step forward</translation>
    </message>
    <message>
        <source>otočit doleva</source>
        <extracomment>A command in the drop-down lists, 85 pixels wide (the text about 63): keep it short.</extracomment>
        <translation>turn left</translation>
    </message>
</context>
<context>
    <name>Commentary</name>
    <message>
        <source>Nejprve vytvořte sled příkazu tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete hotovi a přesvědčení o správnosti povelů,
můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou provádět v nastaveném časovém
sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>First, build a sequence of commands that gets the dog to the tile with the bone as quickly as possible.
When you are done and sure the commands are right, you can run the sequence automatically with the green button marked with a triangle (the steps follow one another at the pace you set),
or you can carry out the commands one at a time (step through the program) with the green button marked with a triangle and a bar on its right (stepping).</translation>
    </message>
    <message>
        <source>Nyní jsou postupně vybírány příkazy tak, jak jdou po sobě. Právě provedený příkaz je označen žlutě a červený ukazatel ukazuje na příkaz, který bude
následovat. Zároveň pes vykonává příkazy a pohybuje se podle nich. Vše probíhá v časovém sledu, jehož rychlost je možno volit tažením jezdce
posuvníku (TrackBar). Automatický průběh je možno kdykoliv zastavit zeleným tlačítkem se dvěmi čárkami &quot;Zastavit sekvenci povelů (přerušit program)&quot;.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>The commands are now taken one after another, in order. The command just carried out is marked yellow, and the red pointer shows the command that comes next.
Meanwhile the dog carries out the commands and moves as they say. It all runs at a pace you can change by dragging the slider&apos;s thumb (TrackBar).
You can stop the run at any time with the green button with two bars, &quot;Stop the command sequence (interrupt the program)&quot;.</translation>
    </message>
    <message>
        <source>Právě jste přerušili sled povelů. Můžete pokračovat stiskem kteréhokoliv tlačítka.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>You have just interrupted the command sequence. Press any button to go on.</translation>
    </message>
    <message>
        <source>Právě jste opět v původní výchozí pozici. Můžete upravit povely tak, aby jste dostali psa co nejrychleji na políčko, kde je kost. Až budete hotovi
a přesvědčení o správnosti povelů, můžete sekvenci spustit buď automaticky zeleným tlačítkem označeným trojúhelníčkem (jednotlivé kroky se budou
provádět v nastaveném časovém sledu), nebo můžete spouštět jednotlivé povely samostatně (krokovat program) zeleným tlačítkem označeným trojúhelníčkem s čárkou vpravo (krokování).</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>You are back at the starting position. You can change the commands so that the dog gets to the tile with the bone as quickly as possible.
When you are done and sure the commands are right, you can run the sequence automatically with the green button marked with a triangle (the steps follow one another at the pace you set),
or you can carry out the commands one at a time (step through the program) with the green button marked with a triangle and a bar on its right (stepping).</translation>
    </message>
    <message>
        <source>Právě jste v režimu ručního &quot;krokování&quot; povelů (programu). Vždy dalším stiskem tohoto tlačítka bude proveden jeden krok ze sekvence povelů.
Z tohoto režimu můžete vyjít stiskem libovolného tlačítka.</source>
        <extracomment>The commentary under the buttons (721 x 100 pixels, seven lines of 13 pixels): a line ends at each line feed, and the memo wraps longer lines itself. Break where your sentences read best; every line must show.</extracomment>
        <translation>You are now &quot;stepping&quot; through the commands (the program) by hand. Each further press of this button carries out one step of the sequence.
You can leave this mode by pressing any button.</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>Kubraz 2026: naprogramuj si psa!</source>
        <extracomment>The credits line, typed out a letter every 100 ms, 13 pixels apart: exactly 32 characters, blanks included.</extracomment>
        <translation>Kubraz 2026: program your dog!</translation>
    </message>
</context>
<context>
    <name>Field</name>
    <message>
        <source>řádek %1, sloupec %2</source>
        <extracomment>A tile of the field as a screen reader names it.</extracomment>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>doprava</source>
        <extracomment>Which way the dog faces, after &quot;hledí&quot; (looks): to the right.</extracomment>
        <translation>right</translation>
    </message>
    <message>
        <source>nahoru</source>
        <translation>up</translation>
    </message>
    <message>
        <source>doleva</source>
        <translation>left</translation>
    </message>
    <message>
        <source>dolů</source>
        <translation>down</translation>
    </message>
    <message>
        <source>Hrací pole</source>
        <extracomment>What a screen reader calls the field of 5 x 5 tiles.</extracomment>
        <translation>Playing field</translation>
    </message>
    <message>
        <source>Pes: %1, hledí %2.</source>
        <extracomment>Where the dog is: %1 its tile (&quot;řádek 5, sloupec 3&quot;), %2 which way it faces.</extracomment>
        <translation>Dog: %1, facing %2.</translation>
    </message>
    <message>
        <source>Pes drží kost: %1.</source>
        <extracomment>The dog on the bone&apos;s tile: %1 the tile.</extracomment>
        <translation>Dog holding the bone: %1.</translation>
    </message>
    <message>
        <source>Kost: %1.</source>
        <extracomment>Where the bone is: %1 its tile.</extracomment>
        <translation>Bone: %1.</translation>
    </message>
    <message>
        <source>prázdné</source>
        <extracomment>A tile&apos;s content, after its name: empty (neuter, as &quot;políčko&quot;).</extracomment>
        <translation>empty</translation>
    </message>
    <message>
        <source>kost</source>
        <translation>bone</translation>
    </message>
    <message>
        <source>pes drží kost</source>
        <translation>dog holding the bone</translation>
    </message>
    <message>
        <source>neznámý obrázek</source>
        <translation>unknown picture</translation>
    </message>
    <message>
        <source>pes, hledí %1</source>
        <extracomment>A tile with the dog: %1 which way it faces.</extracomment>
        <translation>dog, facing %1</translation>
    </message>
    <message>
        <source>Pole je zelené: pes našel kost.</source>
        <translation>The field is green: the dog found the bone.</translation>
    </message>
    <message>
        <source>Pole je červené: pes kost nenašel.</source>
        <translation>The field is red: the dog did not find the bone.</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>Spustit sekvenci povelů (spuštění programu)</source>
        <extracomment>The buttons&apos; hints, shown when the mouse rests on a button; a screen reader names the buttons so. The rules and the commentary quote the Run and Stop hints: keep the quotes the same.</extracomment>
        <translation>Run the command sequence (start the program)</translation>
    </message>
    <message>
        <source>Zastavit sekvenci povelů (přerušit programu)</source>
        <translation>Stop the command sequence (interrupt the program)</translation>
    </message>
    <message>
        <source>Nastavení do výchozí pozice</source>
        <translation>Back to the starting position</translation>
    </message>
    <message>
        <source>Nové zadání</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>Po jednotlivých krocích (krokování programu)</source>
        <translation>One step at a time (stepping through the program)</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>Vašim cílem je vytvořit takový sled jednoduchých povelů pro psa, aby našel kost náhodně pohozenou v prostoru.
 
Psa však šlo naučit jen dva elementární povely:
- otočit doleva
- krok vpřed
 
Máte tedy k dispozici tyto dva povely a můžete je několikrát vhodně použít v nabídce jednotlivých max. 16 povelů.
 
Po zapsání sledu všech povelů můžete tlačítkem s označením &quot;Spustit sekvenci povelů (spuštění programu)&quot; spustit automatické provádění sledu Vámi vytvořených povelů. Pes bude na povely poslušně
reagovat. Pokud bude Vámi napsaný sled povelů správný, pes najde svou kost, jinak zůstane bezradně stát nebo uteče z pole a celé pole následně zčervená.
 
Podaří-li se Vám psa úspěšně navést, kost uchopí do tlamy a celé pole se zezelená.</source>
        <extracomment>The instructions in the rules memo (270 x 336 pixels): one paragraph a line, a line holding one blank between paragraphs. The memo wraps long lines itself; all must show without scrolling.</extracomment>
        <translation>Your goal is to make a sequence of simple commands for the dog so that it finds a bone dropped somewhere on the field at random.
 
The dog could only be taught two basic commands:
- turn left
- step forward
 
So you have these two commands, and you can use them several times, wherever they fit, in the boxes for up to 16 commands.
 
Once you have written down the whole sequence, the button marked &quot;Run the command sequence (start the program)&quot; carries out the commands you made, one after another. The dog will obey them.
If your sequence is right, the dog finds its bone; otherwise it stands there at a loss or runs off the field, and then the whole field turns red.
 
If you guide the dog well, it takes the bone in its mouth and the whole field turns green.</translation>
    </message>
</context>
<context>
    <name>Narration</name>
    <message>
        <source>Pes není na poli.</source>
        <translation>The dog is not on the field.</translation>
    </message>
    <message>
        <source>prázdný</source>
        <extracomment>A command box left empty, as it is read out: &quot;Povel 3, prázdný: ...&quot; (masculine, as &quot;povel&quot;).</extracomment>
        <translation>empty</translation>
    </message>
    <message>
        <source>za levým okrajem</source>
        <extracomment>Where the dog is, off the field; it follows &quot;pes je mimo pole&quot; / &quot;Pes je mimo pole&quot; in the sentences that name it.</extracomment>
        <translation>beyond the left edge</translation>
    </message>
    <message>
        <source>za pravým okrajem</source>
        <translation>beyond the right edge</translation>
    </message>
    <message>
        <source>za dolním okrajem</source>
        <translation>beyond the bottom edge</translation>
    </message>
    <message>
        <source>za dolním a levým okrajem</source>
        <translation>beyond the bottom and left edges</translation>
    </message>
    <message>
        <source>za dolním a pravým okrajem</source>
        <translation>beyond the bottom and right edges</translation>
    </message>
    <message>
        <source>za horním okrajem</source>
        <translation>beyond the top edge</translation>
    </message>
    <message>
        <source>za horním a levým okrajem</source>
        <translation>beyond the top and left edges</translation>
    </message>
    <message>
        <source>za horním a pravým okrajem</source>
        <translation>beyond the top and right edges</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je stále ztracen z dohledu.</source>
        <extracomment>Said after a command of a run once the dog is lost: %1 the command&apos;s number, %2 the command (&quot;krok vpřed&quot;).</extracomment>
        <translation>Command %1, %2: the dog is still out of sight.</translation>
    </message>
    <message>
        <source>Povel %1, %2: %3</source>
        <extracomment>Said after the command that lost the dog: %1 the command&apos;s number, %2 the command, %3 the sentences that say the dog is lost and where it ran off.</extracomment>
        <translation>Command %1, %2: %3</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je mimo pole %3, na řádku %4, sloupci %5, hledí %6.</source>
        <extracomment>Said after a command: %1 the command&apos;s number, %2 the command, %3 beyond which edges (&quot;za dolním okrajem&quot;), %4 the row, %5 the column, %6 which way the dog faces (&quot;dolů&quot;, &quot;doleva&quot;).</extracomment>
        <translation>Command %1, %2: the dog is off the field %3, at row %4, column %5, facing %6.</translation>
    </message>
    <message>
        <source>Povel %1, %2: pes je na řádku %3, sloupci %4, hledí %5.</source>
        <extracomment>Said after each command of a run: %1 the command&apos;s number, %2 the command (&quot;krok vpřed&quot;), %3 the row, %4 the column, %5 which way the dog faces (&quot;dolů&quot;, &quot;nahoru&quot;, &quot;doleva&quot;, &quot;doprava&quot;).</extracomment>
        <translation>Command %1, %2: the dog is at row %3, column %4, facing %5.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes pravý okraj z políčka na řádku %1, sloupci %2.</source>
        <extracomment>Where the dog left the field: %1 the row, %2 the column of the tile it left from.</extracomment>
        <translation>The dog ran off the field over the right edge from the tile at row %1, column %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes horní okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>The dog ran off the field over the top edge from the tile at row %1, column %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes levý okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>The dog ran off the field over the left edge from the tile at row %1, column %2.</translation>
    </message>
    <message>
        <source>Pes utekl z pole přes dolní okraj z políčka na řádku %1, sloupci %2.</source>
        <translation>The dog ran off the field over the bottom edge from the tile at row %1, column %2.</translation>
    </message>
    <message>
        <source>Pes je mimo pole %1: řádek %2, sloupec %3, hledí %4.</source>
        <extracomment>Where the dog is when it is off the field: %1 beyond which edges (&quot;za dolním okrajem&quot;), %2 the row, %3 the column, %4 which way it faces.</extracomment>
        <translation>The dog is off the field %1: row %2, column %3, facing %4.</translation>
    </message>
    <message>
        <source>Nové zadání.</source>
        <translation>New task.</translation>
    </message>
    <message>
        <source>Konec programu.</source>
        <translation>End of the program.</translation>
    </message>
    <message>
        <source>Pes našel kost. Pole je zelené.</source>
        <translation>The dog found the bone. The field is green.</translation>
    </message>
    <message>
        <source>Pes kost nenašel.</source>
        <translation>The dog did not find the bone.</translation>
    </message>
    <message>
        <source>Pole je červené.</source>
        <translation>The field is red.</translation>
    </message>
    <message>
        <source>Pes našel kost.</source>
        <translation>The dog found the bone.</translation>
    </message>
    <message>
        <source>Program už doběhl do konce, krok nic neprovedl. Na začátek se vrátíte tlačítkem %1.</source>
        <extracomment>Said when Step is pressed after a finished run: %1 is the name of the button that goes back to the start (&quot;Nastavení do výchozí pozice&quot;).</extracomment>
        <translation>The program has already run to its end; the step did nothing. The button %1 takes you back to the start.</translation>
    </message>
    <message>
        <source>Udělali jste chybu a ztratili jste psa z dohledu!</source>
        <translation>You made a mistake and lost sight of the dog!</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Pravidla hry</source>
        <extracomment>What a screen reader calls the memo with the instructions.</extracomment>
        <translation>Rules of the game</translation>
    </message>
    <message>
        <source>Komentář</source>
        <extracomment>What a screen reader calls the memo with the commentary.</extracomment>
        <translation>Commentary</translation>
    </message>
    <message>
        <source>Rychlost provádění příkazů</source>
        <translation>Speed of carrying out the commands</translation>
    </message>
    <message>
        <source>ANIMACE 1 - Kubraz</source>
        <extracomment>The window&apos;s title.</extracomment>
        <translation>ANIMATION 1 - Kubraz</translation>
    </message>
    <message>
        <source>Váš úkol:</source>
        <extracomment>The heading of the instructions, 12 points bold, 270 pixels wide at most.</extracomment>
        <translation>Your task:</translation>
    </message>
    <message>
        <source>Zde vyberte:</source>
        <extracomment>The blinking prompt above the command boxes; it ends 10 pixels left of the heading below it and may be 110 pixels wide.</extracomment>
        <translation>Choose here:</translation>
    </message>
    <message>
        <source>Sled povelů</source>
        <extracomment>The heading of the command boxes, 105 pixels wide at most.</extracomment>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Nastavení rychlosti </source>
        <extracomment>First line of the speed slider&apos;s caption, about 120 pixels wide at most; the next line continues it.</extracomment>
        <translation>Set the speed</translation>
    </message>
    <message>
        <source>provádění příkazů   </source>
        <extracomment>Second line of the speed slider&apos;s caption, about 120 pixels wide at most.</extracomment>
        <translation>of the commands</translation>
    </message>
    <message>
        <source>300 ms</source>
        <extracomment>Under the left end of the speed slider.</extracomment>
        <translation>300 ms</translation>
    </message>
    <message>
        <source>3 s</source>
        <extracomment>Under the right end of the speed slider.</extracomment>
        <translation>3 s</translation>
    </message>
    <message>
        <source>Komentář:</source>
        <extracomment>The heading of the commentary.</extracomment>
        <translation>Commentary:</translation>
    </message>
    <message>
        <source>UDĚLALI JSTE CHYBU A ZTRATILI JSTE PSA Z DOHLEDU!</source>
        <extracomment>Shown in red capitals above the field when the dog has run off it; 300 pixels wide at most.</extracomment>
        <translation>YOU MADE A MISTAKE AND LOST SIGHT OF THE DOG!</translation>
    </message>
    <message>
        <source>Zvolte jeden ze dvou nabízených příkazů</source>
        <extracomment>The command boxes&apos; hint.</extracomment>
        <translation>Choose one of the two commands offered</translation>
    </message>
    <message>
        <source>Povel %1</source>
        <extracomment>What a screen reader calls a command box: %1 its number, 1 to 16.</extracomment>
        <translation>Command %1</translation>
    </message>
    <message>
        <source>zastaveno</source>
        <extracomment>The speed slider&apos;s value when runs stand still.</extracomment>
        <translation>stopped</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>milisekund na povel</source>
        <extracomment>What the speed slider&apos;s number counts, told to a screen reader.</extracomment>
        <translation>milliseconds per command</translation>
    </message>
</context>
</TS>
